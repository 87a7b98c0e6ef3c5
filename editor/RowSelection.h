#pragma once

#include <cstddef>
#include <vector>

namespace editor {

// A run of selected rows of the visible list, both ends included.
struct RowRange {
    int top = 0;
    int bottom = 0;
};

// One flag per row of a list of `rowCount` rows: whether a range covers it. Rows outside the
// list are left out.
std::vector<bool> selectedRowFlags(const std::vector<RowRange>& ranges, std::size_t rowCount);

// What Move Up and Move Down find selected: no row, exactly one (its index), or several.
struct RowChoice {
    enum class Size { None, One, Several };
    Size size = Size::None;
    std::size_t row = 0;
    bool operator==(const RowChoice&) const = default;
};
RowChoice chooseSingleRow(const std::vector<RowRange>& ranges, std::size_t rowCount);

} // namespace editor
