/*
 * Pins down how a font choice becomes HTML font settings: a colour turns into hex text, a face
 * name into a short caption, a point size into an HTML size where there is one, and a confirmed
 * font into a whole HtmlFontSettings. Table rows feed the tests for colours and confirmed fonts,
 * while captions and sizes are checked in plain tests. The confirmed font test starts from
 * settings with every style on, so it sees both what gets set and what gets cleared.
 */
#include "editor/html_wizard/HtmlSettings.h"
#include "TableRow.h"

#include <gtest/gtest.h>

namespace html_wizard {
namespace {

// The first initializer of a row fills the TableRow base, the others fill these fields in order.
struct ColorCase : testsupport::TableRow {
    platform::Color color;
    const char* html;
};

class ColorToHtmlTest : public ::testing::TestWithParam<ColorCase> {};

// A channel takes two digits, so red 10 gives "0A" and not "A". The Mixed row has three different
// channels and fails if two of them are swapped.
TEST_P(ColorToHtmlTest, GivesRedGreenBlueInUpperCaseHex) {
    EXPECT_EQ(colorToHtml(GetParam().color), GetParam().html);
}

INSTANTIATE_TEST_SUITE_P(
    Colors, ColorToHtmlTest,
    ::testing::Values(ColorCase{"PureRed", platform::rgb(255, 0, 0), "#FF0000"},
                      ColorCase{"PureBlue", platform::rgb(0, 0, 255), "#0000FF"},
                      ColorCase{"Red10", platform::rgb(10, 0, 0), "#0A0000"},
                      ColorCase{"Black", platform::kBlack, "#000000"},
                      ColorCase{"Mixed", platform::rgb(0xAB, 0xCD, 0xEF), "#ABCDEF"},
                      ColorCase{"White", platform::rgb(255, 255, 255), "#FFFFFF"}),
    testsupport::RowName());

TEST(FaceLabelTest, FifteenWholeSixteenShortened) {
    EXPECT_EQ(faceCaption("ABCDEFGHIJKLMNO"), "ABCDEFGHIJKLMNO");
    // Sixteen characters keep their first twelve and gain three dots, which makes fifteen again.
    EXPECT_EQ(faceCaption("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKL...");
    EXPECT_EQ(faceCaption("Verdana"), "Verdana");
}

TEST(HtmlFontSizeTest, OnlyTheFiveSizesHaveOne) {
    const std::pair<int, const char*> table[] = {
        {8, "2"}, {11, "3"}, {14, "4"}, {18, "5"}, {28, "6"}};
    for (const auto& [points, size] : table)
        EXPECT_EQ(htmlFontSizeFor(points), std::optional<std::string>(size)) << points;
    // Neighbours of the mapped sizes are included, such as 7, 9, 10 and 12 around 8 and 11, so
    // picking the nearest size would fail.
    for (int points : {7, 9, 10, 12, 16, 20, 24, 36, 48, 72})
        EXPECT_EQ(htmlFontSizeFor(points), std::nullopt) << points;
}

// What a confirmed font dialog makes of settings that had every style and the size "4".
struct FontCase : testsupport::TableRow {
    ConfirmedFont font;
    const char* size;
    const char* color;
    const char* tags; // the eight tag texts joined, bold, italic, underline and strike
};

class ConfirmedFontTest : public ::testing::TestWithParam<FontCase> {};

TEST_P(ConfirmedFontTest, SetsEverySettingAndEachStyleOnItsOwn) {
    const FontCase& c = GetParam();
    HtmlFontSettings s;
    s.htmlFontSize = "4";
    // Weight 700 is above 400, so this call fills all eight tag texts. A later font without a
    // style must then empty that style's pair.
    applyConfirmedFont({"Any", 8, 700, true, true, true, platform::kBlack}, s);
    // The 8 points above left size "2". "4" goes back in for the row whose 12 points have no HTML
    // size and must leave it alone.
    s.htmlFontSize = "4";
    applyConfirmedFont(c.font, s);
    EXPECT_EQ(s.fontFace, c.font.face);
    EXPECT_EQ(s.htmlFontSize, c.size);
    EXPECT_EQ(s.fontColor, c.color);
    // A style that is off adds two empty texts, so LightIsNotBold joins to just "<i></i>".
    EXPECT_EQ(s.boldOpenTag + s.boldCloseTag + s.italicOpenTag + s.italicCloseTag +
                  s.underlineOpenTag + s.underlineCloseTag + s.strikeOpenTag + s.strikeCloseTag,
              c.tags);
    const bool styles[] = {hasStyle(s, FontStyle::Bold), hasStyle(s, FontStyle::Italic),
                           hasStyle(s, FontStyle::Underline), hasStyle(s, FontStyle::Strike)};
    // 400 itself is not bold: the rows try 300 and 400 for off, 500 and 900 for on.
    EXPECT_EQ(styles[0], c.font.weight > 400);
    EXPECT_EQ(styles[1], c.font.italic);
    EXPECT_EQ(styles[2], c.font.underline);
    EXPECT_EQ(styles[3], c.font.strikeOut);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, ConfirmedFontTest,
    ::testing::Values(FontCase{"NoStyle",
                               {"Arial", 8, 400, false, false, false, platform::kBlack},
                               "2",
                               "#000000",
                               ""},
                      FontCase{"MediumIsBold",
                               {"Arial", 11, 500, false, false, false, platform::kBlack},
                               "3",
                               "#000000",
                               "<b></b>"},
                      FontCase{"LightIsNotBold",
                               {"Arial", 28, 300, true, false, false, platform::kBlack},
                               "6",
                               "#000000",
                               "<i></i>"},
                      FontCase{"SizeWithoutHtmlSizeKeepsIt",
                               {"A Face Name Of Exactly 31 Chars", 12, 400, false, true, true,
                                platform::rgb(255, 0, 0)},
                               "4",
                               "#FF0000",
                               "<u></u><s></s>"},
                      FontCase{"AllStyles",
                               {"Verdana", 18, 900, true, true, true, platform::rgb(0, 0, 255)},
                               "5",
                               "#0000FF",
                               "<b></b><i></i><u></u><s></s>"}),
    testsupport::RowName());

} // namespace
} // namespace html_wizard
