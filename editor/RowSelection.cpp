/*
 * Reduces the selected row ranges to one flag per row or to a single-row choice, checking them
 * against the row count so that stale rows past the end select nothing.
 */
#include "RowSelection.h"

#include <algorithm>
#include <optional>

namespace editor {

std::vector<bool> selectedRowFlags(const std::vector<RowRange>& ranges, std::size_t rowCount) {
    // Walk the ranges, not every row: a large scattered selection on a long list stays linear.
    std::vector<bool> selected(rowCount, false);
    for (const RowRange& range : ranges) {
        if (range.top < 0 || range.bottom < range.top)
            continue;
        // The end becomes exclusive and is clamped: range 3 to 9 in a list of 5 flags rows 3 and
        // 4.
        const auto bottom =
            std::min<std::size_t>(static_cast<std::size_t>(range.bottom) + 1, rowCount);
        for (auto row = static_cast<std::size_t>(range.top); row < bottom; ++row)
            selected[row] = true;
    }
    return selected;
}

RowChoice chooseSingleRow(const std::vector<RowRange>& ranges, std::size_t rowCount) {
    std::optional<std::size_t> first;
    bool several = false;
    for (const RowRange& range : ranges) {
        if (range.top < 0)
            continue;
        const auto top = static_cast<std::size_t>(range.top);
        const auto bottom = static_cast<std::size_t>(range.bottom);
        if (top >= rowCount)
            continue;
        // Two ranges that both hold just row 4 still count as one row; rows 4 and 6 make several.
        if (bottom > top || (first && *first != top))
            several = true;
        first = first ? std::min(*first, top) : top;
    }
    if (!first)
        return {};
    // The row is the smallest top, whatever the order of the ranges.
    if (several)
        return {RowChoice::Size::Several, *first};
    return {RowChoice::Size::One, *first};
}

} // namespace editor
