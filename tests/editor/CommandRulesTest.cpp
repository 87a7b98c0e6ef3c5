// The rules behind the main window's commands, without a window.
#include "TableRow.h"
#include "editor/Mnemonic.h"
#include "editor/PlaylistRules.h"
#include "editor/RowSelection.h"
#include "editor/StartupArgument.h"

#include <gtest/gtest.h>

namespace {

using editor::RowChoice;
using editor::RowRange;
using Size = RowChoice::Size;

struct SelectionCase : testsupport::TableRow {
    // First and last row of each range, both included and counted from 0, so {1, 1} is one row.
    std::vector<RowRange> ranges;
    std::size_t rowCount;
    std::vector<bool> flags;
    // The row a command for one row would act on, with how many were chosen; the default value
    // means none.
    RowChoice single;
};

class RowSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(RowSelectionTest, FlagsEveryCoveredRowAndFindsTheOneToMove) {
    const auto& c = GetParam();
    EXPECT_EQ(editor::selectedRowFlags(c.ranges, c.rowCount), c.flags);
    EXPECT_EQ(editor::chooseSingleRow(c.ranges, c.rowCount), c.single);
}

// Ranges may come unordered, repeated or past the end. The lowest row wins even when listed
// second, and a repeated row still counts as one. RunningOffTheEnd covers rows 2 to 9 of a list of
// 3: row 2 alone is flagged, yet the choice is Several, so its size does not follow from the
// flags. A range wholly beyond the list chooses nothing.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RowSelectionTest,
    ::testing::Values(
        SelectionCase{"Nothing", {}, 3, {false, false, false}, {}},
        SelectionCase{"EmptyList", {}, 0, {}, {}},
        SelectionCase{"OneRow", {{1, 1}}, 3, {false, true, false}, {Size::One, 1}},
        SelectionCase{"OneRange", {{0, 1}}, 3, {true, true, false}, {Size::Several, 0}},
        SelectionCase{
            "TwoApartLowestFirst", {{2, 2}, {0, 0}}, 3, {true, false, true}, {Size::Several, 0}},
        SelectionCase{"SameRowTwice", {{1, 1}, {1, 1}}, 3, {false, true, false}, {Size::One, 1}},
        SelectionCase{"BeyondTheList", {{5, 6}}, 3, {false, false, false}, {}},
        SelectionCase{"RunningOffTheEnd", {{2, 9}}, 3, {false, false, true}, {Size::Several, 2}}),
    testsupport::RowName());

struct MnemonicCase : testsupport::TableRow {
    const char* caption;
    // Upper case, or 0 when the caption has no mnemonic.
    char letter;
};

class MnemonicTest : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(MnemonicTest, IsTheLetterAfterTheAmpersandInUpperCase) {
    EXPECT_EQ(editor::mnemonicOf(GetParam().caption), GetParam().letter);
}

// A doubled ampersand stands for a plain one, so in "A&&B &c" the B is skipped and the c gives
// 'C'. An ampersand at the very end has no letter after it.
INSTANTIATE_TEST_SUITE_P(
    Captions, MnemonicTest,
    ::testing::Values(MnemonicCase{"First", "&New", 'N'}, MnemonicCase{"Inside", "Move &Up", 'U'},
                      MnemonicCase{"DoubledIsPlain", "A&&B &c", 'C'},
                      MnemonicCase{"OnlyDoubled", "A&&B", 0}, MnemonicCase{"AtTheEnd", "Exit&", 0},
                      MnemonicCase{"None", "Exit", 0}, MnemonicCase{"Empty", "", 0}),
    testsupport::RowName());

struct SaveMarkerCase : testsupport::TableRow {
    editor::CurrentFile file;
    bool asks;
};

class SaveMarkerTest : public ::testing::TestWithParam<SaveMarkerCase> {};

TEST_P(SaveMarkerTest, SaveAsksOnlyWhileTheMarkerIsExactlySave) {
    EXPECT_EQ(editor::saveAsksForName(GetParam().file), GetParam().asks);
}

// A default-built record asks for a name. The lower-case "save" does not, so the comparison
// respects case.
INSTANTIATE_TEST_SUITE_P(
    Records, SaveMarkerTest,
    ::testing::Values(SaveMarkerCase{"NoFile", {}, true},
                      SaveMarkerCase{"HasFile", {"/lists/mix.m3u", ""}, false},
                      SaveMarkerCase{"MarkerInOtherCase", {"/lists/mix.m3u", "save"}, false}),
    testsupport::RowName());

// A path with a space that was not quoted arrives as two arguments. Joining them with one space
// restores it: "/home/u/My" and "Lists/mix.m3u" become one path. No arguments give an empty
// string.
TEST(StartupArgumentFor, CutsTheCommandLineOfTheRunningProgram) {
    EXPECT_EQ(editor::startupArgumentFor("/opt/morvane/Morvane", {"/home/u/My", "Lists/mix.m3u"}),
              "/home/u/My Lists/mix.m3u");
    EXPECT_EQ(editor::startupArgumentFor("/opt/morvane/Morvane", {}), "");
}

} // namespace
