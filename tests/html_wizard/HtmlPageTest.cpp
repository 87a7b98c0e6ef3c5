/*
 * Compares the bytes of generated pages with expected text, in table and text layout. Each page
 * test fills in a Page, has WriteTo write it into a temporary folder and checks the string that
 * comes back. The first group creates new files, where the block of entries sits between a fixed
 * head and tail; the last group inserts the same block into the lines of a file that was loaded
 * beforehand. Some tests write one Page twice and change the layout in between, so both layouts
 * are tested with the same settings.
 */
#include "PageOnDisk.h"
#include "TableRow.h"

#include <gtest/gtest.h>

using namespace html_wizard::page_test;
using namespace std::string_literals;

namespace {

// ---- the literals ----

struct LiteralCase : testsupport::TableRow {
    // A string_view made from a char pointer would stop at the first null byte, while one with its
    // own length counts every byte it covers.
    std::string_view literal;
    std::size_t bytes;
};

class LiteralTest : public ::testing::TestWithParam<LiteralCase> {};

// Pins the lengths, so a change to a literal needs its number changed here too. RowEnd's 17, for
// example, is the length of the closing font, td and tr tags (7 + 5 + 5) with no line break
// counted.
TEST_P(LiteralTest, HasItsByteLength) {
    EXPECT_EQ(GetParam().literal.size(), GetParam().bytes);
}

namespace lit = html_wizard::literals;
INSTANTIATE_TEST_SUITE_P(
    Literals, LiteralTest,
    ::testing::Values(
        LiteralCase{"BodyOpen", lit::kBodyOpen, 24}, LiteralCase{"TableName", lit::kTableName, 13},
        LiteralCase{"TableBorder", lit::kTableBorder, 10},
        LiteralCase{"TableCellPadding", lit::kTableCellPadding, 15},
        LiteralCase{"TableCellSpacing", lit::kTableCellSpacing, 15},
        LiteralCase{"TableBgColor", lit::kTableBgColor, 11},
        LiteralCase{"TableBorderColorDark", lit::kTableBorderColorDark, 19},
        LiteralCase{"TableBorderColorLight", lit::kTableBorderColorLight, 20},
        LiteralCase{"TagEnd", lit::kTagEnd, 2}, LiteralCase{"RowFontFace", lit::kRowFontFace, 20},
        LiteralCase{"FontSize", lit::kFontSize, 8}, LiteralCase{"FontColor", lit::kFontColor, 9},
        LiteralCase{"RowEnd", lit::kRowEnd, 17}, LiteralCase{"FontFace", lit::kFontFace, 12}),
    testsupport::RowName());

// ---- building and writing pages ----

TEST(HtmlPageTest, NewTablePageWithFirstSettings) {
    TempDir dir;
    Page page;
    page.playlist = StringList::fromVector({"/music/a.mp3", "/music/b.xm"});
    EXPECT_EQ(page.WriteTo(dir.file("out.html")),
              FrameHead + FirstTableLine + FirstRowStart + "/music/a.mp3</font></td></tr>\r\n" +
                  FirstRowStart + "/music/b.xm</font></td></tr>\r\n</table>\r\n" + FrameTail);
}

// The font line appears once for the whole list, not once per entry as in the table. The empty
// line after it is where the opening style tags go, and it stays in place when no style is set.
TEST(HtmlPageTest, NewTextPageWithFirstSettings) {
    TempDir dir;
    Page page;
    page.layout = HtmlLayout::Text;
    page.playlist = StringList::fromVector({"/music/a.mp3", "/music/b.xm"});
    EXPECT_EQ(page.WriteTo(dir.file("out.html")),
              FrameHead + FirstFontLine + "\r\n/music/a.mp3<br>\r\n/music/b.xm<br>\r\n</font>\r\n" +
                  FrameTail);
}

// Without entries the block keeps its opening and closing lines, so the page still holds an empty
// table or font element.
TEST(HtmlPageTest, EmptyPlaylistBlocks) {
    TempDir dir;
    Page page;
    EXPECT_EQ(page.WriteTo(dir.file("t.html")),
              FrameHead + FirstTableLine + "</table>\r\n" + FrameTail);
    page.layout = HtmlLayout::Text;
    EXPECT_EQ(page.WriteTo(dir.file("x.html")),
              FrameHead + FirstFontLine + "\r\n</font>\r\n" + FrameTail);
}

struct CountCase : testsupport::TableRow {
    HtmlLayout layout;
    std::size_t entries;
    // Number of CRLF pairs in the whole file. The frame has 14, ten in the head and four in the
    // tail. A table adds two lines and one per entry, so 25 entries give 14 + 2 + 25 = 41. Text
    // layout adds three, the third being the style tag line, so 25 entries give 42.
    std::size_t lines;
};

class LineCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(LineCountTest, NewFileHasEntriesPlusFrameLines) {
    TempDir dir;
    Page page;
    page.layout = GetParam().layout;
    page.playlist = Entries(GetParam().entries);
    const std::string bytes = page.WriteTo(dir.file("out.html"));
    EXPECT_EQ(CountCrLf(bytes), GetParam().lines);
    // The count alone would miss stray bytes after the last line break.
    EXPECT_TRUE(bytes.ends_with("\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Counts, LineCountTest,
                         ::testing::Values(CountCase{"TableEmpty", HtmlLayout::Table, 0, 16},
                                           CountCase{"TableOneEntry", HtmlLayout::Table, 1, 17},
                                           CountCase{"Table25Entries", HtmlLayout::Table, 25, 41},
                                           CountCase{"TextEmpty", HtmlLayout::Text, 0, 17},
                                           CountCase{"TextOneEntry", HtmlLayout::Text, 1, 18},
                                           CountCase{"Text25Entries", HtmlLayout::Text, 25, 42}),
                         testsupport::RowName());

struct StyleCase : testsupport::TableRow {
    bool bold, italic, underline, strike;
    // All opening tags in the order they are expected on the page; `close` holds the closing tags
    // in reverse, so that the elements nest properly.
    const char* open;
    const char* close;
};

class TagOrderTest : public ::testing::TestWithParam<StyleCase> {};

// The nesting order is i, b, u, s from the outside in, whatever order the styles are set in. The
// page must follow it in both layouts.
TEST_P(TagOrderTest, ItalicOutermostStrikeInnermost) {
    const StyleCase& c = GetParam();
    TempDir dir;
    Page page;
    page.playlist = StringList::fromVector({"song"});
    // A style that is off gets two empty strings, so nothing of it reaches the page and the tags
    // that remain close up without gaps.
    auto set = [](bool on, std::string& open, std::string& close, const char* tag) {
        open = on ? "<"s + tag + ">" : "";
        close = on ? "</"s + tag + ">" : "";
    };
    set(c.bold, page.font.boldOpenTag, page.font.boldCloseTag, "b");
    set(c.italic, page.font.italicOpenTag, page.font.italicCloseTag, "i");
    set(c.underline, page.font.underlineOpenTag, page.font.underlineCloseTag, "u");
    set(c.strike, page.font.strikeOpenTag, page.font.strikeCloseTag, "s");

    const std::string table = page.WriteTo(dir.file("t.html"));
    // In a table the tags are repeated in each row, inside the font element and directly around
    // the entry. The leading line break in the pattern makes sure that the row starts a line of
    // its own.
    EXPECT_NE(
        table.find("\r\n" + FirstRowStart + c.open + "song" + c.close + "</font></td></tr>\r\n"),
        std::string::npos)
        << table;

    page.layout = HtmlLayout::Text;
    const std::string text = page.WriteTo(dir.file("x.html"));
    // In text layout the tags surround the whole list once. The opening tags stand on their own
    // line after the font line, and the closing tags share a line with the closing font tag.
    EXPECT_NE(text.find(FirstFontLine + c.open + "\r\nsong<br>\r\n" + c.close + "</font>\r\n"),
              std::string::npos)
        << text;
}

INSTANTIATE_TEST_SUITE_P(
    Styles, TagOrderTest,
    ::testing::Values(StyleCase{"None", false, false, false, false, "", ""},
                      StyleCase{"BoldItalic", true, true, false, false, "<i><b>", "</b></i>"},
                      StyleCase{"UnderlineStrike", false, false, true, true, "<u><s>", "</s></u>"},
                      StyleCase{"All", true, true, true, true, "<i><b><u><s>", "</s></u></b></i>"}),
    testsupport::RowName());

// Entries and the face are text of the page, so the browser shows them as they are: "&", "<",
// ">" and the double quote become character references. What the user typed on the layout page
// is the user's own markup and stays as typed.
struct MarkupCase : testsupport::TableRow {
    HtmlLayout layout;
    // What is expected between the head and the tail of the frame.
    std::string block;
};

class MarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, EntriesAndTheFaceAreEscapedTypedSettingsAreNot) {
    TempDir dir;
    Page page;
    page.layout = GetParam().layout;
    // The quotes and angle brackets in these two settings must come out raw, even though the quote
    // ends the attribute early for a browser.
    page.table.tableName = "a&b \"q\" <t>";
    page.table.border = "<1>";
    page.font.fontFace = "F&<\">";
    // The second entry already looks like references. Its ampersands are text too, so they are
    // escaped again, and the browser shows the name exactly as it is in the playlist. The plain
    // entry at the end shows that the ones before it do not affect what follows.
    page.playlist = StringList::fromVector(
        {"Rock & \"Roll\" <live>.mp3", "&lt;x&gt;", "<!-- hidden", "</table>", "plain"});
    EXPECT_EQ(page.WriteTo(dir.file("out.html")), FrameHead + GetParam().block + FrameTail);
}

// Shared by both layouts: the table puts the tr, td and font openings in front of it for each row,
// the text layout puts one font opening in front for the whole list.
const std::string kEscapedFace = "face=\"F&amp;&lt;&quot;&gt;\" size=\"2\" color=\"#000000\">";
const std::string kEscapedRow = "<tr><td><font " + kEscapedFace;

INSTANTIATE_TEST_SUITE_P(
    Layouts, MarkupTest,
    ::testing::Values(
        MarkupCase{"Table", HtmlLayout::Table,
                   "<table name=\"a&b \"q\" <t>\" border=\"<1>\" Cellpadding=\"0\" "
                   "Cellspacing=\"0\" Bgcolor=\"#FFFFFF\" Bordercolordark=\"#808080\" "
                   "Bordercolorlight=\"#C0C0C0\">\r\n" +
                       kEscapedRow +
                       "Rock &amp; &quot;Roll&quot; &lt;live&gt;.mp3</font></td></tr>\r\n" +
                       kEscapedRow + "&amp;lt;x&amp;gt;</font></td></tr>\r\n" + kEscapedRow +
                       "&lt;!-- hidden</font></td></tr>\r\n" + kEscapedRow +
                       "&lt;/table&gt;</font></td></tr>\r\n" + kEscapedRow +
                       "plain</font></td></tr>\r\n</table>\r\n"},
        MarkupCase{"Text", HtmlLayout::Text,
                   "<font " + kEscapedFace +
                       "\r\n\r\nRock &amp; &quot;Roll&quot; &lt;live&gt;.mp3<br>\r\n"
                       "&amp;lt;x&amp;gt;<br>\r\n&lt;!-- hidden<br>\r\n&lt;/table&gt;<br>\r\n"
                       "plain<br>\r\n</font>\r\n"}),
    testsupport::RowName());

// An empty entry is not skipped. It still takes a row, or a line holding just the br tag, so the
// number of lines keeps matching the playlist.
TEST(HtmlPageTest, EmptyEntriesGiveOneLineEach) {
    TempDir dir;
    Page page;
    page.playlist = StringList::fromVector({"", "x", ""});
    const std::string table = page.WriteTo(dir.file("t.html"));
    EXPECT_EQ(table, FrameHead + FirstTableLine + FirstRowStart + "</font></td></tr>\r\n" +
                         FirstRowStart + "x</font></td></tr>\r\n" + FirstRowStart +
                         "</font></td></tr>\r\n</table>\r\n" + FrameTail);
    page.layout = HtmlLayout::Text;
    EXPECT_EQ(page.WriteTo(dir.file("x.html")),
              FrameHead + FirstFontLine + "\r\n<br>\r\nx<br>\r\n<br>\r\n</font>\r\n" + FrameTail);
}

// Line breaks inside a setting are copied into the attribute as typed, and the next attribute
// follows on directly after the closing quote.
TEST(HtmlPageTest, MultiLineBorderStaysInsideTheTableLine) {
    TempDir dir;
    Page page;
    page.table.border = "1\r\n2";
    page.table.cellPadding = "3\r\n";
    const std::string bytes = page.WriteTo(dir.file("t.html"));
    EXPECT_NE(
        bytes.find("<table name=\"\" border=\"1\r\n2\" Cellpadding=\"3\r\n\" Cellspacing=\"0\""
                   " Bgcolor=\"#FFFFFF\" Bordercolordark=\"#808080\" "
                   "Bordercolorlight=\"#C0C0C0\">\r\n</table>\r\n"),
        std::string::npos)
        << bytes;
}

// ---- existing-file mode ----

struct ExistingCase : testsupport::TableRow {
    std::string file;
    // Counted from zero. The block goes after this line, so 0 puts it below the first line, not at
    // the top of the file.
    std::size_t caretLine;
    std::string expected; // "B" stands for the block
};

class ExistingFileTest : public ::testing::TestWithParam<ExistingCase> {};

TEST_P(ExistingFileTest, BlockFollowsCaretLine) {
    const ExistingCase& c = GetParam();
    TempDir dir;
    const auto file = dir.file("page.htm");
    writeBytes(file, c.file);
    Page page;
    page.mode = HtmlFileMode::ExistingFile;
    page.layout = HtmlLayout::Text;
    // The lines are read before WriteTo replaces the same file, so the page is built from this
    // copy and not from the disk.
    page.existing.loadFromFile(file);
    page.caretLine = c.caretLine;
    page.playlist = StringList::fromVector({"e1"});
    const std::string block = FirstFontLine + "\r\ne1<br>\r\n</font>\r\n";

    std::string expected;
    // Replaces each capital B by the block and copies all other characters, so the expected text
    // of a case must not use a capital B for anything else.
    for (char ch : c.expected)
        expected += ch == 'B' ? block : std::string(1, ch);
    EXPECT_EQ(page.WriteTo(file), expected);
}

// Far longer than a typical line or read buffer, to show that a line is neither cut nor split on
// its way through loading and saving.
const std::string LongLine(200000, 'w');

INSTANTIATE_TEST_SUITE_P(
    Cases, ExistingFileTest,
    ::testing::Values(ExistingCase{"CaretFirstLine", "a\r\nb\r\nc\r\n", 0, "a\r\nBb\r\nc\r\n"},
                      ExistingCase{"CaretMiddle", "a\r\nb\r\nc\r\n", 1, "a\r\nb\r\nBc\r\n"},
                      ExistingCase{"CaretLastLine", "a\r\nb\r\nc\r\n", 2, "a\r\nb\r\nc\r\nB"},
                      ExistingCase{"CaretAfterFinalBreak", "a\r\nb\r\n", 2, "a\r\nb\r\n\r\nB"},
                      ExistingCase{"EmptyFile", "", 0, "\r\nB"},
                      ExistingCase{"NoFinalBreak", "a\r\nb", 0, "a\r\nBb\r\n"},
                      ExistingCase{"LoneCrAndLf", "a\rb\nc", 1, "a\r\nb\r\nBc\r\n"},
                      ExistingCase{"EmptyLinesKept", "\r\n\r\nz", 1, "\r\n\r\nBz\r\n"},
                      ExistingCase{"VeryLongLine", "x\r\n" + LongLine + "\ny", 0,
                                   "x\r\nB" + LongLine + "\r\ny\r\n"}),
    testsupport::RowName());

// The block goes in without the html frame, since the file brings its own. The caret is left at
// its initial value, which puts the block after the first line.
TEST(HtmlPageTest, ExistingFileInTableMode) {
    TempDir dir;
    const auto file = dir.file("page.html");
    writeBytes(file, "<p>\r\n</p>\r\n");
    Page page;
    page.mode = HtmlFileMode::ExistingFile;
    page.existing.loadFromFile(file);
    page.playlist = StringList::fromVector({"e1", "e2"});
    EXPECT_EQ(page.WriteTo(file), "<p>\r\n" + FirstTableLine + FirstRowStart +
                                      "e1</font></td></tr>\r\n" + FirstRowStart +
                                      "e2</font></td></tr>\r\n</table>\r\n</p>\r\n");
}

} // namespace
