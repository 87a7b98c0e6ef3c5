#include "FormTestSupport.h"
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

constexpr unsigned AddOptions =
    platform::DialogOption::AllowMultiSelect | platform::DialogOption::FileMustExist;

class Editing : public testsupport::SeamTest {
protected:
    void SetUp() override {
        for (const char* name : {"A.mod", "B.xm", "C.it", "D.s3m", "E.mp3"})
            testsupport::writeBytes(dir.file(name), "");
    }
    // The first k of the files A to E, full paths.
    Lines Files(std::size_t k) const {
        Lines all;
        for (const char* name : {"A.mod", "B.xm", "C.it", "D.s3m", "E.mp3"})
            all.push_back(dir.file(name));
        all.resize(k);
        return all;
    }
    Lines Named(const std::string& letters) const {
        const Lines all = Files(5);
        Lines out;
        for (char c : letters)
            out.push_back(c == 'P' || c == 'Q' ? std::string(1, c) : all[c - 'A']);
        return out;
    }

    testsupport::TempDir dir;
    editor::TForm1 form;
    formtest::ResetCounter resets{form};
};

// --- Add ---------------------------------------------------------------------------------------

struct AddCase : testsupport::TableRow {
    std::size_t k;
    std::string toolbar; // the playlist afterwards
    std::string menu;
};

class AddOrderTest : public Editing, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddOrderTest, ToolbarExchangesFirstAndLastMenuKeepsTheOrder) {
    const auto& c = GetParam();
    formtest::SetEntries(form, {"P", "Q"});
    form.AddDir = "/before/";
    resets.Zero();
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept(Files(c.k)));
    form.ToolButton6->click();
    EXPECT_EQ(formtest::Rows(form), Named(c.toolbar));
    EXPECT_EQ(resets.Count(), 1);
    EXPECT_TRUE(formtest::SelectedRows(form).empty());
    EXPECT_EQ(form.AddDir, dir.path() + "/"); // folder of A, reported first
    EXPECT_EQ(form.OpenDialog1.fileName(), dir.file("A.mod"));

    formtest::SetEntries(form, {"P", "Q"});
    resets.Zero();
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept(Files(c.k)));
    form.AddItem1->trigger();
    EXPECT_EQ(formtest::Rows(form), Named(c.menu));
    EXPECT_EQ(resets.Count(), 1);
    EXPECT_EQ(form.AddDir, dir.path() + "/");
}

INSTANTIATE_TEST_SUITE_P(Add, AddOrderTest,
                         ::testing::Values(AddCase{"OneFile", 1, "PQA", "PQA"},
                                           AddCase{"TwoFiles", 2, "PQBA", "PQAB"},
                                           AddCase{"ThreeFiles", 3, "PQCBA", "PQABC"},
                                           AddCase{"FourFiles", 4, "PQDBCA", "PQABCD"},
                                           AddCase{"FiveFiles", 5, "PQEBCDA", "PQABCDE"}),
                         testsupport::RowName());

TEST_F(Editing, DialogSettingsBetweenToolbarAndMenuAdds) {
    const auto& requests = fileDialogSeam().requests();
    form.AddDir = dir.path() + "/";
    form.OpenDialog1.setOptions(platform::DialogOption::HideReadOnly |
                                platform::DialogOption::EnableSizing);

    fileDialogSeam().queueAnswer(FileDialogAnswer::accept(Files(2), 8));
    form.ToolButton6Click(); // accepted on filter 8
    form.ToolButton6Click(); // cancelled: starts on filter 8 with an empty name
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept(Files(1), 3));
    form.AddItem1Click(); // starts on filter 1; accepted on filter 3
    form.AddDir = "/other/";
    form.ToolButton6Click(); // cancelled: filter 3, the new AddDir
    form.AddItem1Click();    // cancelled: filter 1, the toolbar's folder and empty name
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("B.xm")}));
    form.AddItem1Click();
    form.AddItem1Click(); // cancelled: starts with the name chosen last

    ASSERT_EQ(requests.size(), 7u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.kind, platform::FileDialogKind::Open);
        EXPECT_EQ(r.options, AddOptions);
    }
    struct Expected {
        int filterIndex;
        std::string initialDir, fileName;
    };
    const std::string folder = dir.path() + "/";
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
    EXPECT_EQ(form.AddDir, "/other/"); // the menu Add leaves it alone
}

struct AddRefusalCase : testsupport::TableRow {
    bool toolbar;
    bool missingFile; // the answer names a file that is not there (else: a cancel)
};

class AddRefusalTest : public Editing, public ::testing::WithParamInterface<AddRefusalCase> {};

TEST_P(AddRefusalTest, ChangesNothing) {
    formtest::SetEntries(form, {"P", "Q"});
    formtest::SelectRows(form, {1});
    form.AddDir = "/keep/";
    resets.Zero();
    if (GetParam().missingFile)
        fileDialogSeam().queueAnswer(
            FileDialogAnswer::accept({dir.file("A.mod"), dir.file("gone.mod")}));
    if (GetParam().toolbar)
        form.ToolButton6Click();
    else
        form.AddItem1Click();
    EXPECT_EQ(formtest::Rows(form), (Lines{"P", "Q"}));
    EXPECT_EQ(formtest::SelectedRows(form), std::vector<int>{1});
    EXPECT_EQ(resets.Count(), 0);
    EXPECT_EQ(form.AddDir, "/keep/");
}

INSTANTIATE_TEST_SUITE_P(Add, AddRefusalTest,
                         ::testing::Values(AddRefusalCase{"ToolbarCancel", true, false},
                                           AddRefusalCase{"MenuCancel", false, false},
                                           AddRefusalCase{"ToolbarMissingFile", true, true},
                                           AddRefusalCase{"MenuMissingFile", false, true}),
                         testsupport::RowName());

TEST_F(Editing, AFileAlreadyInTheListIsAppendedAgain) {
    formtest::SetEntries(form, {dir.file("A.mod")});
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("A.mod")}));
    form.AddItem1Click();
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("A.mod")}));
    form.ToolButton6Click();
    EXPECT_EQ(formtest::Rows(form), Lines(3, dir.file("A.mod")));
}

// The dialog's answer holds the folder and every name, each followed by a separator.
TEST_F(Editing, ASelectionBeyondTheDialogsAnswerIsACancel) {
    const std::string folder = dir.path() + "/";
    const std::size_t limit = 65519;
    Lines files;
    std::size_t length = dir.path().size() + 1; // the folder without its "/", a separator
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
    form.AddItem1Click();
    EXPECT_EQ(form.Playlist.count(), files.size());

    files.back() += "z";
    testsupport::writeBytes(files.back(), "");
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept(files));
    form.AddItem1Click();
    EXPECT_EQ(form.Playlist.count(), files.size());
}

// --- Remove ------------------------------------------------------------------------------------

struct RemoveCase : testsupport::TableRow {
    Lines entries;
    std::vector<int> selected;
    Lines left;
};

enum class Trigger { Toolbar, EditMenu, Popup };
struct TriggerCase : testsupport::TableRow {
    Trigger trigger;
};
const auto kTriggers = ::testing::Values(TriggerCase{"Toolbar", Trigger::Toolbar},
                                         TriggerCase{"EditMenu", Trigger::EditMenu},
                                         TriggerCase{"Popup", Trigger::Popup});

class RemoveTest : public Editing,
                   public ::testing::WithParamInterface<std::tuple<RemoveCase, TriggerCase>> {};

TEST_P(RemoveTest, KeepsTheUnselectedRowsInOrder) {
    const auto& [c, via] = GetParam();
    const Trigger trigger = via.trigger;
    formtest::SetEntries(form, c.entries);
    formtest::SelectRows(form, c.selected);
    resets.Zero();
    switch (trigger) {
    case Trigger::Toolbar:
        form.ToolButton7->click();
        break;
    case Trigger::EditMenu:
        form.RemoveItem1->trigger();
        break;
    case Trigger::Popup:
        form.RemoveItem2->trigger();
        break;
    }
    EXPECT_EQ(formtest::Rows(form), c.left);
    EXPECT_TRUE(formtest::SelectedRows(form).empty());
    EXPECT_EQ(resets.Count(), 1);
}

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
    int selected;
    Lines after;
    int selectedAfter;
};

class MoveTest : public Editing,
                 public ::testing::WithParamInterface<std::tuple<MoveCase, TriggerCase>> {};

TEST_P(MoveTest, MovesTheEntryAndSelectsExactlyIt) {
    const auto& [c, via] = GetParam();
    const Trigger trigger = via.trigger;
    formtest::SetEntries(form, c.entries);
    form.ListView1->setCurrentIndex(form.ListView1->model()->index(c.selected, 0));
    form.ListView1->selectionModel()->clearSelection();
    formtest::SelectRows(form, {c.selected});
    resets.Zero();
    QAction* menu = c.up ? form.MoveUp1 : form.MoveDown1;
    QAction* popup = c.up ? form.MoveUp2 : form.MoveDown2;
    switch (trigger) {
    case Trigger::Toolbar:
        (c.up ? form.ToolButton9 : form.ToolButton10)->click();
        break;
    case Trigger::EditMenu:
        menu->trigger();
        break;
    case Trigger::Popup:
        popup->trigger();
        break;
    }
    EXPECT_EQ(formtest::Rows(form), c.after);
    EXPECT_EQ(formtest::SelectedRows(form), std::vector<int>{c.selectedAfter});
    EXPECT_FALSE(form.ListView1->currentIndex().isValid()); // no focus mark
    EXPECT_EQ(resets.Count(), 1);
    EXPECT_TRUE(messageBoxSeam().requests().empty());
}

const Lines ABCD = {"A", "B", "C", "D"};
INSTANTIATE_TEST_SUITE_P(
    Move, MoveTest,
    ::testing::Combine(
        ::testing::Values(MoveCase{"UpMiddle", true, ABCD, 1, {"B", "A", "C", "D"}, 0},
                          MoveCase{"UpFirstGoesToTheEnd", true, ABCD, 0, {"B", "C", "D", "A"}, 3},
                          MoveCase{"DownMiddle", false, ABCD, 2, {"A", "B", "D", "C"}, 3},
                          MoveCase{
                              "DownLastGoesToTheStart", false, ABCD, 3, {"D", "A", "B", "C"}, 0},
                          MoveCase{"UpOneEntry", true, {"A"}, 0, {"A"}, 0},
                          MoveCase{"DownOneEntry", false, {"A"}, 0, {"A"}, 0}),
        kTriggers),
    testsupport::RowName());

struct NoMoveCase : testsupport::TableRow {
    Lines entries;
    std::vector<int> selected;
    bool message;
};

struct DirectionCase : testsupport::TableRow {
    bool up;
};

class NoMoveTest : public Editing,
                   public ::testing::WithParamInterface<std::tuple<NoMoveCase, DirectionCase>> {};

TEST_P(NoMoveTest, ChangesNothing) {
    const auto& [c, direction] = GetParam();
    const bool up = direction.up;
    formtest::SetEntries(form, c.entries);
    formtest::SelectRows(form, c.selected);
    resets.Zero();
    if (up)
        form.ToolButton9Click();
    else
        form.ToolButton10Click();
    EXPECT_EQ(formtest::Rows(form), c.entries);
    EXPECT_EQ(formtest::SelectedRows(form), c.selected);
    EXPECT_EQ(resets.Count(), 0);
    if (!c.message) {
        EXPECT_TRUE(messageBoxSeam().requests().empty());
        return;
    }
    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    const auto& box = messageBoxSeam().requests().front();
    EXPECT_EQ(box.text, "Please select only one item!");
    EXPECT_EQ(box.caption, "Morvane");
    EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
}

INSTANTIATE_TEST_SUITE_P(
    Move, NoMoveTest,
    ::testing::Combine(::testing::Values(NoMoveCase{"NoneSelected", ABCD, {}, false},
                                         NoMoveCase{"EmptyList", {}, {}, false},
                                         NoMoveCase{"TwoAdjacent", ABCD, {1, 2}, true},
                                         NoMoveCase{"TwoApart", ABCD, {0, 3}, true},
                                         NoMoveCase{"All", ABCD, {0, 1, 2, 3}, true}),
                       ::testing::Values(DirectionCase{"Up", true}, DirectionCase{"Down", false})),
    testsupport::RowName());

TEST_F(Editing, AMoveDoesNotScrollTheList) {
    Lines many;
    for (int i = 0; i < 500; ++i)
        many.push_back("entry " + std::to_string(i));
    form.resize(509, 376);
    form.show();
    formtest::SetEntries(form, many);
    QCoreApplication::processEvents();
    formtest::SelectRows(form, {0});
    form.ToolButton9Click(); // to the end, far below the visible rows
    QCoreApplication::processEvents();
    EXPECT_EQ(formtest::SelectedRows(form), std::vector<int>{499});
    EXPECT_EQ(form.ListView1->verticalScrollBar()->value(), 0);
    form.hide();
}

} // namespace
