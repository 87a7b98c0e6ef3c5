/*
 * Runs Add, Remove, Move Up and Move Down through the toolbar, the menus and the popup, and checks
 * what they leave behind: rows, selection, number of list rebuilds, remembered folder, dialog
 * requests and message boxes. The fixture gives each test its own window, a folder of real files
 * and a rebuild counter. A test fills the list, selects rows, zeroes the counter and queues the
 * dialog's answer, all before it runs the command, because the command asks for its answer while
 * it runs. A file dialog that finds no queued answer counts as cancelled. Tables supply the cases,
 * and for Remove and Move they are crossed with the ways of starting the command.
 */
#include "MainWindowTestSupport.h"
#include "Seams.h"
#include "TableRow.h"
#include "TempDir.h"

#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using platform::FileDialogAnswer;
using platform::fileDialogSeam;
using platform::messageBoxSeam;
using Lines = std::vector<std::string>;
using windowtest::MenuItem;
using windowtest::ToolbarCommand;

// What every Add request must carry, whatever options the dialog object had before.
constexpr unsigned kAddOptions =
    platform::DialogOption::AllowMultiSelect | platform::DialogOption::FileMustExist;

// The window, files and counter that the tests here work on. Tests with a table add
// WithParamInterface to it, since the fixture already brings the test base class.
class Editing : public testsupport::SeamTest {
protected:
    // The files have to exist, because an answer that names a missing one is refused. They can be
    // empty: the tests compare paths alone.
    void SetUp() override {
        for (const char* name : {"A.mod", "B.xm", "C.it", "D.s3m", "E.mp3"})
            testsupport::writeBytes(dir.file(name), "");
    }
    // The first k of the files A to E, full paths.
    Lines files(std::size_t k) const {
        Lines all;
        for (const char* name : {"A.mod", "B.xm", "C.it", "D.s3m", "E.mp3"})
            all.push_back(dir.file(name));
        // k may be at most 5; a larger one would pad the list with empty paths.
        all.resize(k);
        return all;
    }
    // Spells a playlist in letters: P and Q stand for themselves, the entries there before an Add,
    // and A to E for the full paths. "PQBA" gives P, Q, the path of B.xm, the path of A.mod. Other
    // letters would index outside the list.
    Lines named(const std::string& letters) const {
        const Lines all = files(5);
        Lines out;
        for (char c : letters)
            out.push_back(c == 'P' || c == 'Q' ? std::string(1, c) : all[c - 'A']);
        return out;
    }

    testsupport::TempDir dir;
    editor::MainWindow form;
    // Has to stay below the window: members are initialised in the order of declaration, and the
    // counter connects to the window's list model.
    windowtest::ResetCounter resets{form};
};

// --- Add ---------------------------------------------------------------------------------------

struct AddCase : testsupport::TableRow {
    // How many files the dialog returns, starting from A.
    std::size_t k;
    std::string toolbar; // the playlist afterwards
    std::string menu;
};

class AddOrderTest : public Editing, public ::testing::WithParamInterface<AddCase> {};

// Adds the same files to the same list twice, first by toolbar and then by menu. The toolbar
// appends them with the first and last exchanged, the menu in the order reported.
TEST_P(AddOrderTest, ToolbarExchangesFirstAndLastMenuKeepsTheOrder) {
    const auto& c = GetParam();
    windowtest::setEntries(form, {"P", "Q"});
    // A folder that differs from the files' own, so that the change made by the toolbar Add shows.
    form.document().addDir = "/before/";
    // Filling the list rebuilds it too, so the count starts again here.
    resets.zero();
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept(files(c.k)));
    windowtest::click(form, ToolbarCommand::Add);
    EXPECT_EQ(windowtest::rows(form), named(c.toolbar));
    // One rebuild for the whole Add, however many files it brings.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_TRUE(windowtest::selectedRows(form).empty());
    EXPECT_EQ(form.document().addDir, dir.path() + "/"); // folder of A, reported first
    EXPECT_EQ(form.addDialog().fileName(), dir.file("A.mod"));

    // Back to the two old entries, so the menu's result is not mixed with the toolbar's.
    windowtest::setEntries(form, {"P", "Q"});
    resets.zero();
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept(files(c.k)));
    windowtest::choose(form, MenuItem::AddItems);
    EXPECT_EQ(windowtest::rows(form), named(c.menu));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(form.document().addDir, dir.path() + "/");
}

// Only the two ends change places: A B C D arrives as D B C A, with B and C where they were. A
// single file is both first and last, so toolbar and menu agree.
INSTANTIATE_TEST_SUITE_P(Add, AddOrderTest,
                         ::testing::Values(AddCase{"OneFile", 1, "PQA", "PQA"},
                                           AddCase{"TwoFiles", 2, "PQBA", "PQAB"},
                                           AddCase{"ThreeFiles", 3, "PQCBA", "PQABC"},
                                           AddCase{"FourFiles", 4, "PQDBCA", "PQABCD"},
                                           AddCase{"FiveFiles", 5, "PQEBCDA", "PQABCDE"}),
                         testsupport::RowName());

// Seven Adds in a row show what the dialog carries from one to the next. The toolbar starts on the
// filter accepted last, in the document's addDir and with an empty name. The menu starts on filter
// 1 and keeps the folder and name the dialog already has.
TEST_F(Editing, DialogSettingsBetweenToolbarAndMenuAdds) {
    const auto& requests = fileDialogSeam().requests();
    form.document().addDir = dir.path() + "/";
    // Options unlike those expected, so the check below shows that an Add puts its own in place.
    form.addDialog().setOptions(platform::DialogOption::HideReadOnly |
                                platform::DialogOption::EnableSizing);

    fileDialogSeam().queueAnswer(FileDialogAnswer::accept(files(2), 8));
    windowtest::click(form, ToolbarCommand::Add); // accepted on filter 8
    windowtest::click(form,
                      ToolbarCommand::Add); // cancelled: starts on filter 8 with an empty name
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept(files(1), 3));
    windowtest::choose(form, MenuItem::AddItems); // starts on filter 1; accepted on filter 3
    form.document().addDir = "/other/";
    windowtest::click(form, ToolbarCommand::Add); // cancelled: filter 3, the new AddDir
    windowtest::choose(
        form, MenuItem::AddItems); // cancelled: filter 1, the toolbar's folder and empty name
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("B.xm")}));
    windowtest::choose(form, MenuItem::AddItems);
    windowtest::choose(form, MenuItem::AddItems); // cancelled: starts with the name chosen last

    // Stops the test here if a request is missing, since the loop below indexes all seven.
    ASSERT_EQ(requests.size(), 7u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.kind, platform::FileDialogKind::Open);
        EXPECT_EQ(r.options, kAddOptions);
    }
    struct Expected {
        int filterIndex;
        std::string initialDir, fileName;
    };
    const std::string folder = dir.path() + "/";
    // One row for each request, in order. The second has filter 8 from the first answer, the
    // fourth filter 3 from the menu's answer. The fifth shows /other/ because the cancelled
    // toolbar Add before it had already set the folder, and the last has the name accepted in the
    // sixth.
    const std::vector<Expected> expected = {{1, folder, ""},
                                            {8, folder, ""},
                                            {1, folder, ""},
                                            {3, "/other/", ""},
                                            {1, "/other/", ""},
                                            {1, "/other/", ""},
                                            {1, "/other/", dir.file("B.xm")}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(requests[i].filterIndex, expected[i].filterIndex) << i;
        EXPECT_EQ(requests[i].initialDir, expected[i].initialDir) << i;
        EXPECT_EQ(requests[i].fileName, expected[i].fileName) << i;
    }
    EXPECT_EQ(form.document().addDir, "/other/"); // the menu Add leaves it alone
}

// The ways an Add can come to nothing, by either command.
struct AddRefusalCase : testsupport::TableRow {
    bool toolbar;
    bool missingFile; // the answer names a file that is not there (else: a cancel)
};

class AddRefusalTest : public Editing, public ::testing::WithParamInterface<AddRefusalCase> {};

// Neither a cancel nor a refused answer may touch the list, the selection or the remembered
// folder.
TEST_P(AddRefusalTest, ChangesNothing) {
    windowtest::setEntries(form, {"P", "Q"});
    // A rebuild would lose this selection, so finding it again also shows that the list was left
    // alone.
    windowtest::selectRows(form, {1});
    form.document().addDir = "/keep/";
    resets.zero();
    // With no answer queued the dialog is cancelled. The queued one holds a file that exists and
    // one that does not: it is refused as a whole, and A.mod is not added by itself.
    if (GetParam().missingFile)
        fileDialogSeam().queueAnswer(
            FileDialogAnswer::accept({dir.file("A.mod"), dir.file("gone.mod")}));
    if (GetParam().toolbar)
        windowtest::click(form, ToolbarCommand::Add);
    else
        windowtest::choose(form, MenuItem::AddItems);
    EXPECT_EQ(windowtest::rows(form), (Lines{"P", "Q"}));
    EXPECT_EQ(windowtest::selectedRows(form), std::vector<int>{1});
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(form.document().addDir, "/keep/");
}

INSTANTIATE_TEST_SUITE_P(Add, AddRefusalTest,
                         ::testing::Values(AddRefusalCase{"ToolbarCancel", true, false},
                                           AddRefusalCase{"MenuCancel", false, false},
                                           AddRefusalCase{"ToolbarMissingFile", true, true},
                                           AddRefusalCase{"MenuMissingFile", false, true}),
                         testsupport::RowName());

// Adding does not look for duplicates: one entry, one more by menu and one by toolbar make three
// equal rows.
TEST_F(Editing, AFileAlreadyInTheListIsAppendedAgain) {
    windowtest::setEntries(form, {dir.file("A.mod")});
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("A.mod")}));
    windowtest::choose(form, MenuItem::AddItems);
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("A.mod")}));
    windowtest::click(form, ToolbarCommand::Add);
    EXPECT_EQ(windowtest::rows(form), Lines(3, dir.file("A.mod")));
}

// The dialog's answer holds the folder and every name, each followed by a separator.
TEST_F(Editing, ASelectionBeyondTheDialogsAnswerIsACancel) {
    const std::string folder = dir.path() + "/";
    // The longest answer still accepted, separators included.
    const std::size_t limit = 65519;
    Lines files;
    std::size_t length = dir.path().size() + 1; // the folder without its "/", a separator
    // Each name has 4 digits and 196 letters, 200 characters, and takes 201 with its separator.
    // The loop ends when another would not fit. For a folder path of 20 characters it makes 325
    // names and reaches 65346, and the last name gets 172 characters: 65346 + 172 + 1 = 65519.
    for (int i = 0; length + 201 <= limit; ++i) {
        std::string name = std::to_string(1000 + i) + std::string(196, 'x');
        files.push_back(folder + name);
        length += name.size() + 1;
    }
    // One last name that makes the answer exactly as long as the dialog allows.
    files.push_back(folder + std::string(limit - length - 1, 'z'));
    for (const auto& f : files)
        testsupport::writeBytes(f, "");

    fileDialogSeam().queueAnswer(FileDialogAnswer::accept(files));
    windowtest::choose(form, MenuItem::AddItems);
    EXPECT_EQ(form.document().playlist.count(), files.size());

    // One character more takes the answer just past the limit. The number of files stays the same.
    files.back() += "z";
    // The renamed file must exist too, or the answer would be refused for a missing file and not
    // for its length.
    testsupport::writeBytes(files.back(), "");
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept(files));
    windowtest::choose(form, MenuItem::AddItems);
    // Still the count from the first Add: nothing of the longer answer was appended.
    EXPECT_EQ(form.document().playlist.count(), files.size());
}

// --- Remove ------------------------------------------------------------------------------------

struct RemoveCase : testsupport::TableRow {
    Lines entries;
    std::vector<int> selected;
    Lines left;
};

// The places a user can start the command from; each must have the same effect.
enum class Trigger { Toolbar, EditMenu, Popup };
struct TriggerCase : testsupport::TableRow {
    Trigger trigger;
};
// Shared by the Remove and Move tables, which run each of their cases once for each trigger.
const auto kTriggers = ::testing::Values(TriggerCase{"Toolbar", Trigger::Toolbar},
                                         TriggerCase{"EditMenu", Trigger::EditMenu},
                                         TriggerCase{"Popup", Trigger::Popup});

class RemoveTest : public Editing,
                   public ::testing::WithParamInterface<std::tuple<RemoveCase, TriggerCase>> {};

// Removes the selected rows and expects the others in their old order with nothing selected.
TEST_P(RemoveTest, KeepsTheUnselectedRowsInOrder) {
    const auto& [c, via] = GetParam();
    const Trigger trigger = via.trigger;
    windowtest::setEntries(form, c.entries);
    windowtest::selectRows(form, c.selected);
    resets.zero();
    switch (trigger) {
    case Trigger::Toolbar:
        windowtest::click(form, ToolbarCommand::Remove);
        break;
    case Trigger::EditMenu:
        windowtest::choose(form, MenuItem::RemoveItems);
        break;
    case Trigger::Popup:
        windowtest::choose(form, MenuItem::PopupRemoveItems);
        break;
    }
    EXPECT_EQ(windowtest::rows(form), c.left);
    EXPECT_TRUE(windowtest::selectedRows(form).empty());
    // The list is rebuilt once even when nothing was selected or the list is empty, unlike a move,
    // which then leaves it alone.
    EXPECT_EQ(resets.count(), 1);
}

// "OneOfTwoEqual" shows that removal goes by row and not by text: of x, y, x and two empty
// entries, rows 2 and 4 go, while the first x and one empty entry stay.
INSTANTIATE_TEST_SUITE_P(
    Remove, RemoveTest,
    ::testing::Combine(
        ::testing::Values(
            RemoveCase{"None", {"a", "b", "c"}, {}, {"a", "b", "c"}},
            RemoveCase{"Some", {"a", "b", "c", "d", "e"}, {0, 2, 3}, {"b", "e"}},
            RemoveCase{"All", {"a", "b", "c"}, {0, 1, 2}, {}}, RemoveCase{"Empty", {}, {}, {}},
            RemoveCase{"OneOfTwoEqual", {"x", "y", "x", "", ""}, {2, 4}, {"x", "y", ""}}),
        kTriggers),
    testsupport::RowName());

// --- Move Up and Move Down ------------------------------------------------------------------

struct MoveCase : testsupport::TableRow {
    bool up;
    Lines entries;
    // The single row that is selected before the move; selectedAfter is where the entry ends up.
    int selected;
    Lines after;
    int selectedAfter;
};

class MoveTest : public Editing,
                 public ::testing::WithParamInterface<std::tuple<MoveCase, TriggerCase>> {};

// After a move the entry is the only selected row, whichever row it landed on, and the view has no
// current row.
TEST_P(MoveTest, MovesTheEntryAndSelectsExactlyIt) {
    const auto& [c, via] = GetParam();
    const Trigger trigger = via.trigger;
    windowtest::setEntries(form, c.entries);
    // Gives the view a current row, so that the check for none afterwards means something.
    form.playlistView()->setCurrentIndex(form.playlistView()->model()->index(c.selected, 0));
    // Setting the current row can select it as well. Clearing first leaves the selection to
    // selectRows alone.
    form.playlistView()->selectionModel()->clearSelection();
    windowtest::selectRows(form, {c.selected});
    resets.zero();
    QAction* menu = c.up ? form.action(MenuItem::MoveUp) : form.action(MenuItem::MoveDown);
    QAction* popup =
        c.up ? form.action(MenuItem::PopupMoveUp) : form.action(MenuItem::PopupMoveDown);
    switch (trigger) {
    case Trigger::Toolbar:
        (c.up ? form.toolbarButton(ToolbarCommand::MoveUp)
              : form.toolbarButton(ToolbarCommand::MoveDown))
            ->click();
        break;
    case Trigger::EditMenu:
        menu->trigger();
        break;
    case Trigger::Popup:
        popup->trigger();
        break;
    }
    EXPECT_EQ(windowtest::rows(form), c.after);
    EXPECT_EQ(windowtest::selectedRows(form), std::vector<int>{c.selectedAfter});
    EXPECT_FALSE(form.playlistView()->currentIndex().isValid()); // no focus mark
    EXPECT_EQ(resets.count(), 1);
    // The message about selecting one item belongs to larger selections and must not appear here.
    EXPECT_TRUE(messageBoxSeam().requests().empty());
}

const Lines kABCD = {"A", "B", "C", "D"};
// At either end the entry goes round to the other and the rest shift by one: A moved up from row 0
// gives B C D A, not an exchange with D. A lone entry lands on its own row, yet that still counts
// as a move with one rebuild.
INSTANTIATE_TEST_SUITE_P(
    Move, MoveTest,
    ::testing::Combine(
        ::testing::Values(MoveCase{"UpMiddle", true, kABCD, 1, {"B", "A", "C", "D"}, 0},
                          MoveCase{"UpFirstGoesToTheEnd", true, kABCD, 0, {"B", "C", "D", "A"}, 3},
                          MoveCase{"DownMiddle", false, kABCD, 2, {"A", "B", "D", "C"}, 3},
                          MoveCase{
                              "DownLastGoesToTheStart", false, kABCD, 3, {"D", "A", "B", "C"}, 0},
                          MoveCase{"UpOneEntry", true, {"A"}, 0, {"A"}, 0},
                          MoveCase{"DownOneEntry", false, {"A"}, 0, {"A"}, 0}),
        kTriggers),
    testsupport::RowName());

struct NoMoveCase : testsupport::TableRow {
    Lines entries;
    // In ascending order, because it is compared with selectedRows, which sorts.
    std::vector<int> selected;
    // True where more than one row is selected; with none the command does nothing and says
    // nothing.
    bool message;
};

struct DirectionCase : testsupport::TableRow {
    bool up;
};

class NoMoveTest : public Editing,
                   public ::testing::WithParamInterface<std::tuple<NoMoveCase, DirectionCase>> {};

// A move needs exactly one selected row. Otherwise rows and selection stay as they were and the
// list is not rebuilt.
TEST_P(NoMoveTest, ChangesNothing) {
    const auto& [c, direction] = GetParam();
    const bool up = direction.up;
    windowtest::setEntries(form, c.entries);
    windowtest::selectRows(form, c.selected);
    resets.zero();
    if (up)
        windowtest::click(form, ToolbarCommand::MoveUp);
    else
        windowtest::click(form, ToolbarCommand::MoveDown);
    EXPECT_EQ(windowtest::rows(form), c.entries);
    EXPECT_EQ(windowtest::selectedRows(form), c.selected);
    EXPECT_EQ(resets.count(), 0);
    if (!c.message) {
        EXPECT_TRUE(messageBoxSeam().requests().empty());
        return;
    }
    // Ends the test if there is no box, before front() is called on an empty list.
    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    const auto& box = messageBoxSeam().requests().front();
    EXPECT_EQ(box.text, "Please select only one item!");
    EXPECT_EQ(box.caption, "Morvane");
    EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
}

// Adjacent rows are refused like rows apart: a selection is not moved as a block.
INSTANTIATE_TEST_SUITE_P(
    Move, NoMoveTest,
    ::testing::Combine(::testing::Values(NoMoveCase{"NoneSelected", kABCD, {}, false},
                                         NoMoveCase{"EmptyList", {}, {}, false},
                                         NoMoveCase{"TwoAdjacent", kABCD, {1, 2}, true},
                                         NoMoveCase{"TwoApart", kABCD, {0, 3}, true},
                                         NoMoveCase{"All", kABCD, {0, 1, 2, 3}, true}),
                       ::testing::Values(DirectionCase{"Up", true}, DirectionCase{"Down", false})),
    testsupport::RowName());

// The moved entry is selected at its new place, but the view must not follow it there.
TEST_F(Editing, AMoveDoesNotScrollTheList) {
    Lines many;
    // Far more rows than fit the window, so that the list has somewhere to scroll to.
    for (int i = 0; i < 500; ++i)
        many.push_back("entry " + std::to_string(i));
    form.resize(509, 376);
    form.show();
    windowtest::setEntries(form, many);
    // Lets the shown window finish its pending layout, so the scroll bar has its real range before
    // the move.
    QCoreApplication::processEvents();
    windowtest::selectRows(form, {0});
    windowtest::click(form, ToolbarCommand::MoveUp); // to the end, far below the visible rows
    QCoreApplication::processEvents();
    EXPECT_EQ(windowtest::selectedRows(form), std::vector<int>{499});
    // Still at the top, although the selected row is now 499.
    EXPECT_EQ(form.playlistView()->verticalScrollBar()->value(), 0);
    form.hide();
}

} // namespace
