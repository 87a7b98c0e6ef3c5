/*
 * Table tests of the UTF-8 helpers in platform: cutting text to a number of bytes or characters
 * without splitting a character, counting, checking and decoding. Each table pairs a row struct
 * with a parameterised fixture, and RowName turns the row's name into the case name, so names
 * within a table must differ. Cutting is expected to put up with malformed bytes, while validation
 * and decoding are strict.
 */
#include "platform/Utf8.h"
#include "TableRow.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// "é" is two bytes, "€" three, the note "🎵" four.
const std::string kE = "\xC3\xA9";
const std::string kEuro = "\xE2\x82\xAC";
const std::string kNote = "\xF0\x9F\x8E\xB5";

struct ByteCutCase : testsupport::TableRow {
    std::string text;
    std::size_t maxBytes;
    std::string kept;
};

class Utf8ByteCutTest : public ::testing::TestWithParam<ByteCutCase> {};

TEST_P(Utf8ByteCutTest, KeepsOnlyWholeCharacters) {
    EXPECT_EQ(platform::utf8PrefixOfBytes(GetParam().text, GetParam().maxBytes), GetParam().kept);
}

// A cut that falls inside a character moves back to where it began: two notes are eight bytes, so
// a limit of 6 keeps the first 4. The last two rows pin malformed text. A stray continuation byte
// at the cut is dropped, but \xE9 stays, although in UTF-8 it would open a three-byte character;
// the byte after that cut is a plain `s`.
INSTANTIATE_TEST_SUITE_P(
    Utf8, Utf8ByteCutTest,
    ::testing::Values(ByteCutCase{"ShorterThanTheLimit", "abc", 5, "abc"},
                      ByteCutCase{"ExactlyTheLimit", "abcde", 5, "abcde"},
                      ByteCutCase{"AsciiCut", "abcdef", 3, "abc"},
                      ByteCutCase{"TwoByteCharacterFits", "ab" + kE + "z", 4, "ab" + kE},
                      ByteCutCase{"TwoByteCharacterSplit", "abc" + kE, 4, "abc"},
                      ByteCutCase{"ThreeByteCharacterSplitAfterOne", "a" + kEuro, 2, "a"},
                      ByteCutCase{"ThreeByteCharacterSplitAfterTwo", "a" + kEuro, 3, "a"},
                      ByteCutCase{"FourByteCharacterSplit", kNote + kNote, 6, kNote},
                      ByteCutCase{"NothingFits", kNote, 2, ""},
                      ByteCutCase{"StrayContinuationAfterAscii", "ab\x80\x80", 3, "ab"},
                      ByteCutCase{"Latin1BytesStayWhole", "caf\xE9s", 4, "caf\xE9"}),
    testsupport::RowName());

struct CharacterCutCase : testsupport::TableRow {
    std::string text;
    std::size_t characters;
    std::size_t count; // characters in the whole text
    std::string kept;
};

class Utf8CharacterCutTest : public ::testing::TestWithParam<CharacterCutCase> {};

TEST_P(Utf8CharacterCutTest, CountsAndCutsByCharacters) {
    EXPECT_EQ(platform::utf8CharacterCount(GetParam().text), GetParam().count);
    EXPECT_EQ(platform::utf8PrefixOfCharacters(GetParam().text, GetParam().characters),
              GetParam().kept);
}

// In Mixed, the three characters kept take 2 + 1 + 3 = 6 bytes. A leading continuation byte adds
// nothing to the count, yet stays in the prefix. Its literal is written in two pieces because a
// hex escape takes in every hex digit that follows: \x80ab would be one escape.
INSTANTIATE_TEST_SUITE_P(Utf8, Utf8CharacterCutTest,
                         ::testing::Values(CharacterCutCase{"Empty", "", 3, 0, ""},
                                           CharacterCutCase{"FewerThanAsked", "ab", 3, 2, "ab"},
                                           CharacterCutCase{"Ascii", "abcdef", 3, 6, "abc"},
                                           CharacterCutCase{"Mixed", kE + "b" + kEuro + kNote + "z",
                                                            3, 5, kE + "b" + kEuro},
                                           CharacterCutCase{"NoneAsked", kNote, 0, 1, ""},
                                           CharacterCutCase{"LeadingContinuationCountsForNothing",
                                                            "\x80"
                                                            "ab",
                                                            1, 2,
                                                            "\x80"
                                                            "a"}),
                         testsupport::RowName());

struct ValidityCase : testsupport::TableRow {
    std::string text;
    bool valid;
};

class Utf8ValidityTest : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(Utf8ValidityTest, TakesOnlyTheShortestFormOfScalarValues) {
    EXPECT_EQ(platform::isValidUtf8(GetParam().text), GetParam().valid);
}

// The overlong rows spell `/` in two and three bytes where one is enough. The surrogate row would
// be U+D800, and the two rows starting with \xF4 stand on either side of U+10FFFF, so a bound that
// is off by one shows up.
INSTANTIATE_TEST_SUITE_P(
    Utf8, Utf8ValidityTest,
    ::testing::Values(ValidityCase{"Empty", "", true}, ValidityCase{"Ascii", "plain text", true},
                      ValidityCase{"EveryLength", kE + kEuro + kNote, true},
                      ValidityCase{"Latin1Byte", "caf\xE9", false},
                      ValidityCase{"LoneContinuation", "a\x80", false},
                      ValidityCase{"CutAtTheEnd", "a\xE2\x82", false},
                      ValidityCase{"OverlongSlash", "\xC0\xAF", false},
                      ValidityCase{"OverlongThreeBytes", "\xE0\x80\xAF", false},
                      ValidityCase{"Surrogate", "\xED\xA0\x80", false},
                      ValidityCase{"AboveTheLastScalar", "\xF4\x90\x80\x80", false},
                      ValidityCase{"LastScalar", "\xF4\x8F\xBF\xBF", true},
                      ValidityCase{"FiveByteLead", "\xF8\x88\x80\x80\x80", false}),
    testsupport::RowName());

TEST(Utf8DecodeTest, GivesEachCharacterAndStepsPastIt) {
    const std::string text = "a" + kE + kEuro + kNote;
    std::size_t pos = 0;
    std::vector<char32_t> decoded;
    // The position runs 0, 1, 3, 6, 10. The check inside has to be ASSERT, not EXPECT: a failed
    // decode leaves `pos` unchanged, so going on would loop for ever.
    while (pos < text.size()) {
        const auto cp = platform::decodeUtf8(text, pos);
        ASSERT_TRUE(cp) << "at " << pos;
        decoded.push_back(*cp);
    }
    EXPECT_EQ(decoded, (std::vector<char32_t>{U'a', U'\u00E9', U'\u20AC', U'\U0001F3B5'}));
}

TEST(Utf8DecodeTest, ABadSequenceLeavesThePositionWhereItWas) {
    const std::string text = "a\xE2\x82z";
    // Position 1 is the lead byte of a three-byte character whose third byte is missing, so
    // decoding fails after two good bytes and must not have moved past them.
    std::size_t pos = 1;
    EXPECT_FALSE(platform::decodeUtf8(text, pos));
    EXPECT_EQ(pos, 1u);
}

} // namespace
