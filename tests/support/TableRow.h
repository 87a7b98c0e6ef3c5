#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>

namespace testsupport {

// The base of a row of a test table: its name, letters and digits that say what the case is.
// GoogleTest prints the row by its name, and RowName makes it the name of the case.
struct TableRow {
    const char* name;
};

template <typename Row>
requires std::is_base_of_v<TableRow, Row>
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P: each case is named after its row; a case
// made of a row of each of several tables (Combine) after all of them, joined with "_".
struct RowName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return nameOf(info.param);
    }

private:
    static std::string nameOf(const TableRow& row) { return row.name; }
    template <typename... Rows> static std::string nameOf(const std::tuple<Rows...>& rows) {
        std::string name;
        std::apply(
            [&](const auto&... row) { ((name += (name.empty() ? "" : "_") + nameOf(row)), ...); },
            rows);
        return name;
    }
};

} // namespace testsupport
