#include "TempDir.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"

#include <gtest/gtest.h>

using platform::StringList;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

namespace {

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, ReadsLinesAsTheTableSays) {
    StringList list;
    list.SetText(GetParam().bytes);
    EXPECT_EQ(list.ToVector(), GetParam().lines);
}

using namespace std::string_literals;
INSTANTIATE_TEST_SUITE_P(
    LineListText, SplitTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"LastLineWithoutBreak", "a\r\nb", {"a", "b"}},
                      SplitCase{"LoneLf", "a\nb\n", {"a", "b"}},
                      SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
                      SplitCase{"EmptyLineBeforeFinalBreak", "a\r\n\r\n", {"a", ""}},
                      SplitCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                      SplitCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
                      SplitCase{"OneEmptyLine", "\r\n", {""}},
                      SplitCase{"NulEndsText", "a\0b\r\n"s, {"a"}},
                      SplitCase{"NulFirst", "\0a\r\n"s, {}},
                      SplitCase{"BlanksAndBomKept", "\xEF\xBB\xBF a \t\r\n#EXTM3U\r\n",
                                {"\xEF\xBB\xBF a \t", "#EXTM3U"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(StringListTest, WritesEveryLineWithCrLf) {
    TempDir dir;
    const auto file = dir.File("list.m3u");
    StringList::FromVector({"a", "", "b"}).SaveToFile(file);
    EXPECT_EQ(ReadBytes(file), "a\r\n\r\nb\r\n");
    StringList().SaveToFile(file);
    EXPECT_EQ(ReadBytes(file), "");
}

TEST(StringListTest, LoadsWhatItSaved) {
    TempDir dir;
    const auto file = dir.File("list.m3u");
    WriteBytes(file, "one\ntwo  \rthree");
    StringList list;
    list.LoadFromFile(file);
    list.SaveToFile(file);
    EXPECT_EQ(ReadBytes(file), "one\r\ntwo  \r\nthree\r\n");
}

TEST(StringListTest, MissingFileLeavesTheListAlone) {
    TempDir dir;
    auto list = StringList::FromVector({"kept"});
    const auto missing = dir.File("missing.m3u");
    try {
        list.LoadFromFile(missing);
        FAIL() << "no error";
    } catch (const platform::EFOpenError& e) {
        EXPECT_EQ(e.message(), "Cannot open file " + missing);
    }
    EXPECT_EQ(list.ToVector(), std::vector<std::string>{"kept"});
}

TEST(StringListTest, MoveDeleteAndFlaggedDelete) {
    auto list = StringList::FromVector({"A", "B", "C", "D"});
    list.Move(0, 3);
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"B", "C", "D", "A"}));
    list.Move(3, 0);
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"A", "B", "C", "D"}));
    list.DeleteFlagged({false, true, false, true});
    EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"A", "C"}));
    list.Delete(0);
    EXPECT_EQ(list.ToVector(), std::vector<std::string>{"C"});
}

} // namespace
