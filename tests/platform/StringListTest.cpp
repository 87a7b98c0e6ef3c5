/*
 * Pins down how a list of text lines is read from bytes, edited in memory and written back.
 * Table-driven suites pair a row struct derived from TableRow with a parameterized fixture: the
 * test body takes its row from GetParam, and RowName labels it. Text enters either through setText
 * or through loadFromFile, and the two treat NUL bytes differently, so they have separate tables.
 * Edits are compared through toVector, while saved files are compared byte for byte. Tests that
 * touch the disk work in a TempDir of their own.
 */
#include "platform/StringList.h"
#include "TableRow.h"
#include "TempDir.h"
#include "platform/Exceptions.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::StringList;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {

// The bytes go in through setText, which raises nothing here even for NUL: the text simply ends at
// the first one. Loading the same bytes from a file is an error, covered by NulFileTest.
struct SplitCase : testsupport::TableRow {
    std::string bytes;
    std::vector<std::string> lines;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, ReadsLinesAsTheTableSays) {
    StringList list;
    list.setText(GetParam().bytes);
    EXPECT_EQ(list.toVector(), GetParam().lines);
}

using namespace std::string_literals;
// CR LF counts as one break, while a lone CR or LF is a break by itself. So "a\n\rb" has two
// breaks and gives "a", "", "b", but "a\r\r\nb" also has two, not three. A final break closes its
// line without opening another: "\r\n" is one empty line and "" is none. Rows with NUL need the s
// suffix, because a plain literal turned into a std::string would stop at the NUL and the row
// would test nothing.
INSTANTIATE_TEST_SUITE_P(
    LineListText, SplitTest,
    ::testing::Values(
        SplitCase{"Empty", "", {}}, SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        SplitCase{"LastLineWithoutBreak", "a\r\nb", {"a", "b"}},
        SplitCase{"LoneLf", "a\nb\n", {"a", "b"}}, SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
        SplitCase{"EmptyLineBeforeFinalBreak", "a\r\n\r\n", {"a", ""}},
        SplitCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
        SplitCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}}, SplitCase{"OneEmptyLine", "\r\n", {""}},
        SplitCase{"NulEndsText", "a\0b\r\n"s, {"a"}}, SplitCase{"NulFirst", "\0a\r\n"s, {}},
        SplitCase{"CrCr", "a\r\rb", {"a", "", "b"}}, SplitCase{"LfLf", "\n\n", {"", ""}},
        SplitCase{"LfCrLf", "a\n\r\n", {"a", ""}},
        SplitCase{"NoBreakAtAll", "a few words", {"a few words"}},
        SplitCase{"NulAfterBreak", "a\r\n\0b\r\n"s, {"a"}},
        SplitCase{"Utf16EndsAtFirstZero", "a\0b\0\r\0\n\0"s, {"a"}},
        SplitCase{"ControlBytesKept", "\x01\x1b[0m\x7f\xff\r\n", {"\x01\x1b[0m\x7f\xff"}},
        SplitCase{"LowControlsInLongLines",
                  std::string(20, 'a') + "\t\x0b\x0c\x01" + std::string(30, 'b') + "\x0e\t\r\n" +
                      std::string(45, 'c') + "\rd\t" + std::string(40, 'e') + "\n",
                  {std::string(20, 'a') + "\t\x0b\x0c\x01" + std::string(30, 'b') + "\x0e\t",
                   std::string(45, 'c'), "d\t" + std::string(40, 'e')}},
        SplitCase{
            "LongLineWhole", std::string(10000, 'p') + "\r\nq", {std::string(10000, 'p'), "q"}},
        SplitCase{"BlanksAndBomKept",
                  "\xEF\xBB\xBF a \t\r\n#EXTM3U\r\n",
                  {"\xEF\xBB\xBF a \t", "#EXTM3U"}}),
    testsupport::RowName());

struct WriteCase : testsupport::TableRow {
    std::vector<std::string> lines;
    std::string bytes;
};

class WriterTest : public ::testing::TestWithParam<WriteCase> {};

// Goes through a real file and not through text(), so any newline translation while writing would
// show up in the bytes.
TEST_P(WriterTest, WritesEveryLineWithCrLfAndNothingElse) {
    TempDir dir;
    const auto file = dir.file("list.m3u");
    StringList::fromVector(GetParam().lines).saveToFile(file);
    EXPECT_EQ(readBytes(file), GetParam().bytes);
}

// The last line gets a CR LF too, which keeps an empty list (no bytes) distinct from a list with
// one empty line (two bytes). Breaks inside a line are not escaped, so such a list does not
// survive a round trip: {"a\rb", "c\nd"} is two lines but would read back as four.
INSTANTIATE_TEST_SUITE_P(
    LineListText, WriterTest,
    ::testing::Values(
        WriteCase{"EmptyList", {}, ""}, WriteCase{"OneEmptyLine", {""}, "\r\n"},
        WriteCase{"EmptyLineBetween", {"a", "", "b"}, "a\r\n\r\nb\r\n"},
        WriteCase{"BlanksAndTabsKept", {" a \t", "\t"}, " a \t\r\n\t\r\n"},
        WriteCase{"ExtendedPlaylistLines",
                  {"#EXTM3U", "#EXTINF:123,Artist - Title", "/m/a.mp3"},
                  "#EXTM3U\r\n#EXTINF:123,Artist - Title\r\n/m/a.mp3\r\n"},
        WriteCase{
            "BytesUnconverted", {"/m\xE9/\xC3\xA9\xEF\xBB\xBF"}, "/m\xE9/\xC3\xA9\xEF\xBB\xBF\r\n"},
        WriteCase{"LineBreakInsideWrittenAsIs", {"a\rb", "c\nd"}, "a\rb\r\nc\nd\r\n"}),
    testsupport::RowName());

// The first save shrinks 100 bytes to 3, the second shrinks them to none. An empty list must still
// truncate the file, even though it has nothing to write.
TEST(StringListTest, OverwritingALongerFileLeavesOnlyTheNewText) {
    TempDir dir;
    const auto file = dir.file("list.m3u");
    writeBytes(file, std::string(100, 'x'));
    StringList::fromVector({"a"}).saveToFile(file);
    EXPECT_EQ(readBytes(file), "a\r\n");
    StringList().saveToFile(file);
    EXPECT_EQ(readBytes(file), "");
}

// Saving normalizes the breaks: LF, CR and the missing last break all become CR LF, while the
// blanks after "two" stay. The file saved is the one just loaded, so the list must not depend on
// its old contents.
TEST(StringListTest, LoadsWhatItSaved) {
    TempDir dir;
    const auto file = dir.file("list.m3u");
    writeBytes(file, "one\ntwo  \rthree");
    StringList list;
    list.loadFromFile(file);
    list.saveToFile(file);
    EXPECT_EQ(readBytes(file), "one\r\ntwo  \r\nthree\r\n");
}

struct LoadFailureCase : testsupport::TableRow {
    const char* file; // in a folder that holds "folder.m3u" and the pipe "pipe.m3u"
};

class LoadFailureTest : public ::testing::TestWithParam<LoadFailureCase> {};

// Four different reasons for failing lead to the same exception type and message. The load must
// fail before it changes the list.
TEST_P(LoadFailureTest, RaisesCannotOpenAndLeavesTheListAlone) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder.m3u"));
    // A pipe must not wait for a writer that never comes.
    ASSERT_EQ(::mkfifo(dir.file("pipe.m3u").c_str(), 0600), 0);
    // The empty second line makes the later comparison stricter: a list that was rebuilt without
    // its trailing empty line would be noticed.
    auto list = StringList::fromVector({"kept", ""});
    const auto name = dir.file(GetParam().file);
    try {
        list.loadFromFile(name);
        // FAIL returns from the test, so the list is compared only after the expected exception.
        FAIL() << "no error";
    } catch (const platform::FileOpenError& e) {
        EXPECT_EQ(e.message(), "Cannot open file " + name);
    }
    EXPECT_EQ(list.toVector(), (std::vector<std::string>{"kept", ""}));
}

INSTANTIATE_TEST_SUITE_P(LineListText, LoadFailureTest,
                         ::testing::Values(LoadFailureCase{"Missing", "missing.m3u"},
                                           LoadFailureCase{"Folder", "folder.m3u"},
                                           LoadFailureCase{"MissingFolder", "no-folder/a.m3u"},
                                           LoadFailureCase{"Pipe", "pipe.m3u"}),
                         testsupport::RowName());

// Lists in the shapes the writer treats differently: lines in memory followed by CR LF (taken
// as they stand, in long runs or short), and lines that are not (copied).
std::string ManyLines(std::size_t count, const char* end) {
    // Each line carries its own number, so a lost, doubled or swapped line changes the result, and
    // lengths vary too: i = 100 gives "/music/folder 3/track100.mp3". The last line also gets the
    // break, so callers can append further text directly.
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text.append("/music/folder " + std::to_string(i % 97) + "/track" + std::to_string(i) +
                    ".mp3")
            .append(end);
    return text;
}

struct NulFileCase : testsupport::TableRow {
    std::string bytes;
};

class NulFileTest : public ::testing::TestWithParam<NulFileCase> {};

// Where setText would keep the part before the NUL, loadFromFile refuses the whole file. Keeping
// the cut text would let a later save destroy the rest, so both the list and the file must come
// out unchanged.
TEST_P(NulFileTest, LoadsNothingAndSaysWhy) {
    TempDir dir;
    const auto file = dir.file("mix (utf-16).m3u");
    writeBytes(file, GetParam().bytes);
    auto list = StringList::fromVector({"/music/kept.mp3", ""});
    try {
        list.loadFromFile(file);
        FAIL() << "no error";
    } catch (const platform::NulBytesError& e) {
        EXPECT_EQ(e.message(), file + " holds NUL bytes (it may be stored in a 16-bit encoding) "
                                      "and cannot be edited here.");
    }
    EXPECT_EQ(list.toVector(), (std::vector<std::string>{"/music/kept.mp3", ""}));
    EXPECT_EQ(readBytes(file), GetParam().bytes);
}

// Writes the FF FE mark, then each byte followed by a zero, so "a" becomes FF FE 61 00. This is
// valid UTF-16 for ASCII input, which is what the table passes.
std::string Utf16Le(std::string_view text) {
    std::string bytes = "\xFF\xFE";
    for (const char c : text)
        bytes.append({c, '\0'});
    return bytes;
}

// The digit 3 is spelled \x33 because "\03" would be read as a single octal escape, losing both
// the NUL and the digit. The last row puts its NUL behind more than 500,000 bytes, so looking only
// at the start of the file would miss it.
INSTANTIATE_TEST_SUITE_P(
    LineListText, NulFileTest,
    ::testing::Values(NulFileCase{"Utf16WithByteOrderMark", Utf16Le("#EXTM3U\r\n/music/a.mp3\r\n")},
                      NulFileCase{"Utf16BigEndianWithoutMark", "\0/\0m\0.\0m\0p\0\x33\0\r\0\n"s},
                      NulFileCase{"NulOnly", "\0"s},
                      NulFileCase{"NulInALine", "/music/a.mp3\r\n/mu\0sic/b.mp3\r\n"s},
                      NulFileCase{"NulAfterTheLastBreak", "/music/a.mp3\r\n\0"s},
                      NulFileCase{"NulFarIntoTheFile",
                                  ManyLines(20000, "\r\n") + '\0' + "tail\r\n"}),
    testsupport::RowName());

TEST(StringListTest, UnreadableFileRaisesCannotOpen) {
    // Root reads everything, so an unprivileged user tries it.
    TempDir dir;
    const auto file = dir.file("private.m3u");
    writeBytes(file, "a\r\n");
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    // The folder must be open to other users, so that the failure comes from the file's own mode
    // and not from an unreachable path.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    // The outcome comes back as a number: 0 for the right message with the list intact, 1 if
    // loading raised nothing, 2 if the message or the line count is wrong.
    const int result = testsupport::runUnprivileged([&] {
        auto list = StringList::fromVector({"kept"});
        try {
            list.loadFromFile(file);
        } catch (const platform::FileOpenError& e) {
            return e.message() == "Cannot open file " + file && list.count() == 1 ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(result, 0);
}

// The second argument of move is the line's index in the finished list: move(0, 3) on A B C D
// gives B C D A, and move(3, 0) undoes it. removeFlagged takes one flag per line, where true
// deletes, so all flags refer to positions before the deletion.
TEST(StringListTest, MoveDeleteAndFlaggedDelete) {
    auto list = StringList::fromVector({"A", "B", "C", "D"});
    list.move(0, 3);
    EXPECT_EQ(list.toVector(), (std::vector<std::string>{"B", "C", "D", "A"}));
    list.move(3, 0);
    EXPECT_EQ(list.toVector(), (std::vector<std::string>{"A", "B", "C", "D"}));
    list.removeFlagged({false, true, false, true});
    EXPECT_EQ(list.toVector(), (std::vector<std::string>{"A", "C"}));
    list.removeAt(0);
    EXPECT_EQ(list.toVector(), std::vector<std::string>{"C"});
}

// Holds a function rather than a list, so the large lists are built only when their test runs.
struct PiecesCase : testsupport::TableRow {
    std::function<StringList()> make;
};

class PiecesTest : public ::testing::TestWithParam<PiecesCase> {};

// The pieces, text() and the saved file must all agree with the lines from toVector, each followed
// by CR LF. How the list stores its lines must not be visible in any of them.
TEST_P(PiecesTest, SavedBytesAreTheText) {
    const StringList list = GetParam().make();
    std::string joined;
    auto pieces = list.textPieces();
    // An empty piece marks the end, so an empty line has to arrive as its CR LF and never as an
    // empty view. Each piece is copied before the next call, so the test does not rely on a view
    // staying valid longer.
    for (std::string_view piece = pieces(); !piece.empty(); piece = pieces())
        joined.append(piece);
    std::string expected;
    for (const auto& line : list.toVector())
        expected.append(line).append("\r\n");
    EXPECT_EQ(joined, expected);
    EXPECT_EQ(list.text(), expected);

    TempDir dir;
    list.saveToFile(dir.file("list.m3u"));
    EXPECT_EQ(readBytes(dir.file("list.m3u")), expected);
}

StringList FromText(std::string text) {
    StringList list;
    list.setText(std::move(text));
    return list;
}

// The rows vary the break style, the length of CR LF runs and the total size, since these decide
// whether lines can be passed on as stored or must be copied with a new break. The row with a 3
// MiB line ended by LF covers a single line that has to be copied but exceeds the buffer.
INSTANTIATE_TEST_SUITE_P(
    LineListText, PiecesTest,
    ::testing::Values(
        PiecesCase{"Empty", [] { return StringList(); }},
        PiecesCase{"Added",
                   [] {
                       return StringList::fromVector({"a", "", "b"});
                   }},
        PiecesCase{"LoadedCrLf", [] { return FromText(ManyLines(20000, "\r\n")); }},
        PiecesCase{"LoadedLf", [] { return FromText(ManyLines(20000, "\n")); }},
        PiecesCase{"LoadedCr", [] { return FromText(ManyLines(300, "\r")); }},
        PiecesCase{"LastLineWithoutBreak",
                   [] { return FromText(ManyLines(5000, "\r\n") + "last"); }},
        PiecesCase{"CrLfThenNul",
                   [] { return FromText(ManyLines(5000, "\r\n") + "cut\r\n" + '\0' + "x"); }},
        PiecesCase{"MixedBreaks",
                   [] {
                       return FromText(ManyLines(3000, "\r\n") + ManyLines(3000, "\n") +
                                       ManyLines(4000, "\r\n") + ManyLines(10, "\r") +
                                       ManyLines(3000, "\r\n"));
                   }},
        PiecesCase{"LoadedLfSeveralBuffers", [] { return FromText(ManyLines(100000, "\n")); }},
        PiecesCase{"ShortRunsAcrossBuffers",
                   [] {
                       std::string text;
                       // Makes 3000 groups of 50 CR LF lines and one LF line, so the writer keeps
                       // switching between the two kinds.
                       for (int i = 0; i < 3000; ++i)
                           text += ManyLines(50, "\r\n") + ManyLines(1, "\n");
                       return FromText(text);
                   }},
        PiecesCase{"LfLineLongerThanTheBuffer",
                   [] { return FromText("a\n" + std::string(3 << 20, 'x') + "\nb\n"); }},
        PiecesCase{"EditedAfterLoad",
                   [] {
                       auto list = FromText(ManyLines(20000, "\r\n"));
                       // Takes neighbours out of their loaded order: track0 goes last, then
                       // track19999, now second to last, goes to index 5. The removal and the two
                       // appended lines then mix loaded text with text added later.
                       list.move(0, list.count() - 1);
                       list.move(list.count() - 2, 5);
                       list.removeAt(10000);
                       list.append("added");
                       list.append("");
                       return list;
                   }},
        PiecesCase{"CompactedAfterDeletes",
                   [] {
                       auto list = FromText(ManyLines(20000, "\n"));
                       std::vector<bool> remove(list.count(), true);
                       // Keeps only track3 and the very last line, so two survivors from far apart
                       // must be found after 19,998 deletions.
                       remove[3] = remove[19999] = false;
                       list.removeFlagged(remove);
                       return list;
                   }}),
    testsupport::RowName());

TEST(StringListTest, LinesOfManyMegabytesKeepEveryByte) {
    // Lines from 16 MiB on are held apart from the others; they go through every operation.
    const std::string longLine(17 << 20, 'L');
    const std::string longerLine = std::string(20 << 20, 'M') + "end";
    TempDir dir;
    const auto file = dir.file("long.m3u");
    // The LF ends the first long line, so the CR LF after it forms an empty line of its own. All
    // three kinds of break and an unbroken last line occur around the long lines.
    writeBytes(file, "first\r\n" + longLine + "\n\r\n" + longerLine + "\rlast");
    StringList list;
    list.loadFromFile(file);
    std::vector<std::string> expected{"first", longLine, "", longerLine, "last"};
    ASSERT_EQ(list.count(), expected.size());
    EXPECT_EQ(list.toVector(), expected);

    list.move(1, 4);
    // The extra "+" tells this line from the other 17 MiB line, so mixing them up would be
    // noticed.
    list.append(longLine + "+");
    expected = {"first", "", longerLine, "last", longLine, longLine + "+"};
    EXPECT_EQ(list.toVector(), expected);
    // Deleting the longest lines leaves most of the buffer unused, so the list packs it.
    list.removeFlagged({false, false, true, false, true, false});
    // Indexes 2 and 4 went, about 37 of 54 MiB. The remaining long line must still be found after
    // the others are gone.
    expected = {"first", "", "last", longLine + "+"};
    EXPECT_EQ(list.toVector(), expected);
    list.saveToFile(file);
    EXPECT_EQ(readBytes(file), "first\r\n\r\nlast\r\n" + longLine + "+\r\n");
}

TEST(StringListTest, DeletingMostLinesKeepsTheRestIntact) {
    // Enough deleted bytes that the list packs its buffer again.
    StringList list;
    std::vector<std::string> kept;
    std::vector<bool> remove;
    for (int i = 0; i < 5000; ++i) {
        const std::string line = "/music/track" + std::to_string(i) + ".mp3";
        list.append(line);
        // Keeps every seventh line, starting with the first: 715 of 5000.
        remove.push_back(i % 7 != 0);
        if (i % 7 == 0)
            kept.push_back(line);
    }
    list.removeFlagged(remove);
    EXPECT_EQ(list.toVector(), kept);
    list.move(0, list.count() - 1);
    list.removeAt(1);
    // Repeats the move and the removal on the plain vector: 0, 7, 14, 21 and so on becomes 7, 14,
    // 21, ..., 0, and then 14 is dropped. Editing after the packing shows that line positions
    // still match their text.
    kept.push_back(kept.front());
    kept.erase(kept.begin());
    kept.erase(kept.begin() + 1);
    EXPECT_EQ(list.toVector(), kept);
    list.append("new");
    EXPECT_EQ(list[list.count() - 1], "new");
}

} // namespace
