#pragma once

// Compares texts of megabytes without printing them whole, or diffing them line by line, when
// they differ: the sizes and the first difference are enough to find the fault.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

inline void ExpectSameBytes(const std::string& actual, const std::string& expected) {
    const auto [a, e] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end())
        return;
    const auto at = static_cast<std::size_t>(a - actual.begin());
    const std::size_t from = at < 40 ? 0 : at - 40;
    ADD_FAILURE() << "sizes " << actual.size() << " and " << expected.size()
                  << ", first difference at byte " << at << ":\n  actual   \""
                  << actual.substr(from, 80) << "\"\n  expected \"" << expected.substr(from, 80)
                  << "\"";
}

} // namespace testsupport
