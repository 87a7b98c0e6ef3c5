#include "editor/html_wizard/HtmlTarget.h"
#include "TableRow.h"
#include "TempDir.h"
#include "platform/Exceptions.h"
#include "platform/FileBytes.h"
#include "platform/PathName.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace html_wizard {
namespace {

struct NameCase : testsupport::TableRow {
    const char* chosen;
    const char* target;
};

class TargetNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TargetNameTest, AppendsHtmUnlessTheExtensionIsExactlyHtmOrHtml) {
    EXPECT_EQ(HtmlTargetName(GetParam().chosen), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TargetNameTest,
    ::testing::Values(NameCase{"NoExtension", "/web/page", "/web/page.htm"},
                      NameCase{"Htm", "/web/page.htm", "/web/page.htm"},
                      NameCase{"Html", "/web/page.html", "/web/page.html"},
                      NameCase{"Txt", "/web/page.txt", "/web/page.txt.htm"},
                      NameCase{"EndsInADot", "/web/page.", "/web/page..htm"},
                      NameCase{"UpperCaseHtm", "/web/INDEX.HTM", "/web/INDEX.HTM.htm"},
                      NameCase{"MixedCaseHtml", "/web/page.Html", "/web/page.Html.htm"},
                      NameCase{"DotInFolder", "/web/my.site/page", "/web/my.site/page.htm"},
                      NameCase{"LongerThanHtml", "/web/page.htmlx", "/web/page.htmlx.htm"},
                      NameCase{"OnlyTheExtension", "/web/.htm", "/web/.htm"}),
    testsupport::RowName());

TEST(FolderOfTest, KeepsTheLastSeparator) {
    EXPECT_EQ(platform::folderOf("/web/my.site/page"), "/web/my.site/");
    EXPECT_EQ(platform::folderOf("/page.htm"), "/");
    EXPECT_EQ(platform::folderOf("page.htm"), "");
}

TEST(IsExistingFileTest, AFolderDoesNotCount) {
    testsupport::TempDir dir;
    testsupport::writeBytes(dir.file("a.htm"), "x");
    std::filesystem::create_directory(dir.file("b.htm"));
    EXPECT_TRUE(platform::isExistingFile(dir.file("a.htm")));
    EXPECT_FALSE(platform::isExistingFile(dir.file("b.htm")));
    EXPECT_FALSE(platform::isExistingFile(dir.file("c.htm")));
}

// Anything but a regular file is refused before it is opened: a pipe would block the
// program until some other program writes to it, a device could be read without end.
struct SpecialFileCase : testsupport::TableRow {
    std::string (*make)(const testsupport::TempDir&);
};

class ReadSpecialFileTest : public ::testing::TestWithParam<SpecialFileCase> {};

TEST_P(ReadSpecialFileTest, CannotBeOpened) {
    testsupport::TempDir dir;
    const std::string path = GetParam().make(dir);
    ASSERT_TRUE(platform::isExistingFile(path));
    try {
        ReadFileBytes(path);
        ADD_FAILURE() << "read";
    } catch (const platform::FileOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadSpecialFileTest,
                         ::testing::Values(SpecialFileCase{"Pipe",
                                                           [](const testsupport::TempDir& d) {
                                                               const std::string p =
                                                                   d.file("pipe.htm");
                                                               EXPECT_EQ(::mkfifo(p.c_str(), 0600),
                                                                         0);
                                                               return p;
                                                           }},
                                           SpecialFileCase{"Device",
                                                           [](const testsupport::TempDir&) {
                                                               return std::string("/dev/zero");
                                                           }}),
                         testsupport::RowName());

TEST(ReadFileBytesTest, ARegularFileWhole) {
    testsupport::TempDir dir;
    testsupport::writeBytes(dir.file("a.htm"), std::string("a\0\r\nb", 5));
    EXPECT_EQ(ReadFileBytes(dir.file("a.htm")), std::string("a\0\r\nb", 5));
}

struct EncodingCase : testsupport::TableRow {
    std::string bytes;
    MemoEncoding expected;
};

class MemoEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(MemoEncodingTest, Utf8OnlyWhenItShowsAsItIs) {
    EXPECT_EQ(ChooseMemoEncoding(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, MemoEncodingTest,
    ::testing::Values(EncodingCase{"PlainAscii", "plain ascii", MemoEncoding::Utf8},
                      EncodingCase{"MultiByte", "caf\xC3\xA9 \xF0\x9F\x8E\xB5", MemoEncoding::Utf8},
                      EncodingCase{"Latin1Byte", "caf\xE9", MemoEncoding::Latin1},
                      EncodingCase{"CutAtTheEnd", "cut \xC3", MemoEncoding::Latin1},
                      EncodingCase{"Overlong", "overlong \xC0\xAF", MemoEncoding::Latin1},
                      EncodingCase{"Surrogate", "surrogate \xED\xA0\x80", MemoEncoding::Latin1},
                      EncodingCase{"ParagraphSeparator", "paragraph \xE2\x80\xA9 sep",
                                   MemoEncoding::Latin1},
                      EncodingCase{"ByteOrderMark",
                                   "\xEF\xBB\xBF"
                                   "bom",
                                   MemoEncoding::Utf8},
                      EncodingCase{"LineSeparator", "line \xE2\x80\xA8 sep", MemoEncoding::Utf8}),
    testsupport::RowName());

TEST(FaceLabelTest, FifteenWholeSixteenShortened) {
    EXPECT_EQ(FaceLabel("ABCDEFGHIJKLMNO"), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(FaceLabel("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKL...");
    EXPECT_EQ(FaceLabel("Verdana"), "Verdana");
}

TEST(HtmlFontSizeTest, OnlyTheFiveSizesHaveOne) {
    const std::pair<int, const char*> table[] = {
        {8, "2"}, {11, "3"}, {14, "4"}, {18, "5"}, {28, "6"}};
    for (const auto& [points, size] : table)
        EXPECT_EQ(HtmlFontSizeFor(points), std::optional<std::string>(size)) << points;
    for (int points : {7, 9, 10, 12, 16, 20, 24, 36, 48, 72})
        EXPECT_EQ(HtmlFontSizeFor(points), std::nullopt) << points;
}

} // namespace
} // namespace html_wizard
