#include "editor/html_wizard/HtmlEscape.h"
#include "TableRow.h"

#include <gtest/gtest.h>

namespace html_wizard {
namespace {

struct EscapeCase : testsupport::TableRow {
    std::string text;
    std::string escaped;
};

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, WritesTheFourMarkupBytesAsReferencesAndKeepsEveryOther) {
    const EscapeCase& c = GetParam();
    std::string out = "before:";
    appendEscaped(out, c.text);
    EXPECT_EQ(out, "before:" + c.escaped);
    EXPECT_EQ(escapedSize(c.text), c.escaped.size());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeTest,
    ::testing::Values(
        EscapeCase{"Empty", "", ""},
        EscapeCase{"Plain", "/music/Some Album/01 Track.mp3", "/music/Some Album/01 Track.mp3"},
        EscapeCase{"EachAlone", "&", "&amp;"}, EscapeCase{"LessThan", "<", "&lt;"},
        EscapeCase{"GreaterThan", ">", "&gt;"}, EscapeCase{"Quote", "\"", "&quot;"},
        EscapeCase{"AllInARun", "<&\">", "&lt;&amp;&quot;&gt;"},
        EscapeCase{"AReferenceIsText", "&lt;x&gt;", "&amp;lt;x&amp;gt;"},
        EscapeCase{"Apostrophe", "it's", "it's"},
        // Markup in the first, the last and the middle byte of an eight-byte word, and after it.
        EscapeCase{"AtWordEdges", "<234567>&234567\"23<", "&lt;234567&gt;&amp;234567&quot;23&lt;"},
        // And at the edges of sixteen-byte blocks: the last of the first, the first and the
        // last of the second, and the byte after them.
        EscapeCase{"AtBlockEdges", "0123456789abcde<>123456789abcde&\"",
                   "0123456789abcde&lt;&gt;123456789abcde&amp;&quot;"},
        EscapeCase{"LateInALongText", std::string(40, 'a') + "\"" + std::string(9, 'b'),
                   std::string(40, 'a') + "&quot;" + std::string(9, 'b')},
        // Bytes that differ from the four only in their top bit, or in the one bit the scan
        // ignores, are no markup.
        EscapeCase{"NearMisses", "\xBC\xBE\xA2\xA6\x3D\x3F\x24\x20\x3C",
                   "\xBC\xBE\xA2\xA6\x3D\x3F\x24\x20&lt;"},
        EscapeCase{"Utf8AndWindows1252", "caf\xC3\xA9 & caf\xE9 \x93q\x94",
                   "caf\xC3\xA9 &amp; caf\xE9 \x93q\x94"},
        EscapeCase{"ControlBytes", std::string("\x01\x7F\t<", 4), "\x01\x7F\t&lt;"}),
    testsupport::RowName());

// Every byte value, alone and inside a longer run, against the one-byte rule.
TEST(EscapeEveryByteTest, OnlyTheFourChange) {
    for (int value = 1; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        const std::string expected = byte == '&'   ? "&amp;"
                                     : byte == '<' ? "&lt;"
                                     : byte == '>' ? "&gt;"
                                     : byte == '"' ? "&quot;"
                                                   : std::string(1, byte);
        const std::string run = "0123456" + std::string(1, byte) + "89abcdef";
        std::string out;
        appendEscaped(out, run);
        EXPECT_EQ(out, "0123456" + expected + "89abcdef") << value;
        EXPECT_EQ(escapedSize(run), out.size()) << value;
    }
}

} // namespace
} // namespace html_wizard
