/*
 * Checks the conversion between the bytes of a line and the text shown for it, in both directions.
 * A line is taken as UTF-8 or Windows-1252 as a whole, and that encoding is needed again to turn
 * its text back into bytes. A table fixes single cases, exhaustive and random runs check that
 * unedited lines lose nothing, and a second table covers text that a user has changed.
 */
#include "TableRow.h"
#include "platform/Text.h"

#include <QString>
#include <gtest/gtest.h>
#include <random>
#include <string>

using platform::DisplayEncoding;
using platform::displayEncodingOf;
using platform::displayText;

namespace {

// QString compares, but a failure should show what the user would read.
std::string shown(const QString& text) {
    return text.toStdString();
}

// Qt's own conversions from UTF-16 drop a leading byte-order mark; this keeps every character.
QString qt(const std::u16string& text) {
    // QChar is one UTF-16 unit like char16_t, so the units are taken over as they stand. The
    // length counts units and not characters: the musical note in the table takes two.
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

struct DisplayCase : testsupport::TableRow {
    std::string bytes;
    std::u16string text;
    DisplayEncoding encoding;
};

class DisplayTextTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayTextTest, ShowsTheLineAsTheUserShouldReadIt) {
    const DisplayCase& row = GetParam();
    EXPECT_EQ(shown(displayText(row.bytes)), shown(qt(row.text)));
    EXPECT_EQ(displayEncodingOf(row.bytes), row.encoding);
    EXPECT_EQ(platform::bytesFromDisplay(displayText(row.bytes), row.encoding), row.bytes);
}

using namespace std::string_literals;
constexpr auto kUtf8 = DisplayEncoding::Utf8;
constexpr auto kAnsi = DisplayEncoding::Windows1252;
// Only a line that is valid UTF-8 throughout counts as UTF-8. Cut sequences, overlong forms,
// encoded surrogates and values beyond U+10FFFF make it Windows-1252, so E2 82 without its third
// byte shows as two characters. The bytes 81, 8D, 8F, 90 and 9D have no character there and become
// the controls of the same number, which lets them be turned back.
INSTANTIATE_TEST_SUITE_P(
    DisplayRule, DisplayTextTest,
    ::testing::Values(
        DisplayCase{"Empty", "", u"", kUtf8},
        DisplayCase{"Ascii", "/music/a b/track 07.mp3", u"/music/a b/track 07.mp3", kUtf8},
        DisplayCase{"ControlsAndTabKept", "\t\x01\x1b\x7f", u"\t\u0001\u001b\u007f", kUtf8},
        DisplayCase{"Utf8Accent", "/m/caf\xC3\xA9.mp3", u"/m/café.mp3", kUtf8},
        DisplayCase{"Utf8ThreeAndFourBytes", "\xE2\x82\xAC \xF0\x9F\x8E\xB5", u"€ 🎵", kUtf8},
        DisplayCase{"Utf8ByteOrderMarkKept", "\xEF\xBB\xBF#EXTM3U", u"\uFEFF#EXTM3U", kUtf8},
        DisplayCase{"Utf8TwoByteOrderMarks",
                    "\xEF\xBB\xBF\xEF\xBB\xBF"
                    "a",
                    u"\uFEFF\uFEFFa", kUtf8},
        DisplayCase{"AnsiAccent", "/m/caf\xE9.mp3", u"/m/café.mp3", kAnsi},
        DisplayCase{"AnsiLatin1Range", "\xA0\xA9\xC0\xDF\xFF", u"\u00A0©Àßÿ", kAnsi},
        DisplayCase{"AnsiEuroAndQuotes", "\x80 \x93x\x94 \x85", u"€ “x” …", kAnsi},
        DisplayCase{"AnsiAllOf80To9F",
                    "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
                    "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F",
                    u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ", kAnsi},
        DisplayCase{"UndefinedBytesAsControls", "\x81\x8D\x8F\x90\x9D",
                    u"\u0081\u008D\u008F\u0090\u009D", kAnsi},
        // One stray byte makes the whole line Windows-1252, its UTF-8 part too.
        DisplayCase{"MixedLineIsAnsiWhole", "\xC3\xA9/\xE9", u"Ã©/é", kAnsi},
        DisplayCase{"LoneContinuationByte", "a\xA9z", u"a©z", kAnsi},
        DisplayCase{"CutSequenceAtEnd", "track\xE2\x82", u"trackâ‚", kAnsi},
        DisplayCase{"OverlongSlash", "\xC0\xAF", u"À¯", kAnsi},
        DisplayCase{"EncodedSurrogate", "\xED\xA0\x80", u"í\u00A0€", kAnsi},
        DisplayCase{"BeyondUnicode", "\xF4\x90\x80\x80", u"ô\u0090€€", kAnsi},
        DisplayCase{"FiveByteForm", "\xF8\x88\x80\x80\x80", u"ø\u02C6€€€", kAnsi}),
    testsupport::RowName());

// The encoding is taken from the original bytes because the text cannot tell it: é may have come
// from C3 A9 or from E9.
std::string bytesBack(const std::string& line) {
    return platform::bytesFromDisplay(displayText(line), displayEncodingOf(line));
}

TEST(DisplayTextRoundTrip, EveryLineOfOneOrTwoBytesGivesItsBytesBack) {
    // Runs through 256 single bytes and 65536 pairs, NUL included, so the strings are built by
    // length and not from C strings. C3 A9 is a UTF-8 pair, C3 41 a broken one.
    for (int first = 0; first < 256; ++first) {
        const std::string one(1, static_cast<char>(first));
        ASSERT_EQ(bytesBack(one), one) << "byte " << first;
        for (int second = 0; second < 256; ++second) {
            const std::string two = one + static_cast<char>(second);
            ASSERT_EQ(bytesBack(two), two) << "bytes " << first << " " << second;
        }
    }
}

TEST(DisplayTextRoundTrip, RandomLinesGiveTheirBytesBack) {
    // Lines of any bytes, and lines made of whole UTF-8 characters with a byte now and then
    // that breaks them.
    std::mt19937 random(20240611);
    // The first seven pieces are whole UTF-8 characters. The last five are invalid alone but can
    // join by chance, as C3 and BF do to form ÿ.
    const std::string pieces[] = {
        "a",    "/",    " ",    "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8E\xB5", "\xEF\xBB\xBF",
        "\xE9", "\x80", "\x9D", "\xC3",     "\xBF"};
    for (int i = 0; i < 20000; ++i) {
        std::string line;
        const auto length = random() % 40;
        for (unsigned k = 0; k < length; ++k) {
            // Even lines are random bytes. Of the odd ones, those with i % 4 equal to 1 use the
            // first seven pieces and stay valid UTF-8, while the others draw from all pieces.
            if (i % 2 == 0)
                line += static_cast<char>(random() % 256);
            else
                line += pieces[random() % (i % 4 == 1 ? 7 : std::size(pieces))];
        }
        // The fixed seed gives the same lines on each run, so the number in a failure message
        // leads back to the same line.
        ASSERT_EQ(bytesBack(line), line) << "line " << i;
    }
}

struct TypedCase : testsupport::TableRow {
    std::u16string text;
    DisplayEncoding encoding;
    std::string bytes;
};

class TypedTextTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedTextTest, EditedLineKeepsTheEncodingItWasShownIn) {
    EXPECT_EQ(platform::bytesFromDisplay(qt(GetParam().text), GetParam().encoding),
              GetParam().bytes);
}

// Windows-1252 has no Ω, so it becomes a question mark while the é beside it is kept as E9. U+0080
// is lost in the same way, because byte 80 already means the euro sign.
INSTANTIATE_TEST_SUITE_P(
    DisplayRule, TypedTextTest,
    ::testing::Values(TypedCase{"AccentInUtf8Line", u"café", kUtf8, "caf\xC3\xA9"},
                      TypedCase{"AccentInAnsiLine", u"café", kAnsi, "caf\xE9"},
                      TypedCase{"EuroInAnsiLine", u"5 €", kAnsi, "5 \x80"},
                      TypedCase{"GreekInAnsiLine", u"Ωmega é", kAnsi, "?mega \xE9"},
                      TypedCase{"ControlWithoutCharacterInAnsiLine", u"\u0080", kAnsi, "?"},
                      TypedCase{"GreekInUtf8Line", u"Ωmega", kUtf8, "\xCE\xA9mega"}),
    testsupport::RowName());

} // namespace
