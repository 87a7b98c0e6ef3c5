/*
 * Drives the New, Open, Save and Save As commands from toolbar and menu, then checks the bytes on
 * disk, the visible rows and the document's record of its current file. Dialogs and message boxes
 * are answered ahead of time through the seams: a test queues an answer, runs the command, then
 * reads the recorded requests. A file dialog with nothing queued counts as cancelled. The record
 * pairs a path with a save marker, which is "Save" while no file is attached and "" once one is.
 * Tests with parameters put several triggers through one body, so toolbar and menu forms must
 * agree wherever their expectations do.
 */
#include "MainWindowTestSupport.h"
#include "Seams.h"
#include "TableRow.h"
#include "TempDir.h"

#include "editor/PlaylistRules.h"
#include "platform/Application.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/SafeFileWriter.h"

#include <QAction>
#include <QToolButton>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using platform::FileDialogAnswer;
using platform::fileDialogSeam;
using platform::messageBoxSeam;
using platform::MsgAnswer;
using testsupport::readBytes;
using testsupport::writeBytes;
using windowtest::MenuItem;
using windowtest::ToolbarCommand;

// The empty entry and the two trailing blanks are what a writer that trims or skips lines would
// lose, so comparing against them shows that entries are kept as they stand.
const std::vector<std::string> kEntries = {"/music/a.mp3", "", "/music/b  "};
// The bytes kEntries must become on disk: three entries give three CRLF pairs, the empty entry is
// a bare "\r\n", and the last line is ended too.
const std::string kEntriesText = "/music/a.mp3\r\n\r\n/music/b  \r\n";

// Base fixture with a window, a temporary folder and a counter of list rebuilds. The members are
// built in the order written and destroyed in reverse, so the folder outlives the window, and the
// counter is attached to a window that already exists.
class FileCommands : public testsupport::SeamTest {
protected:
    // Drops whatever the counter saw before the test body, so a count read later belongs to the
    // body alone.
    void SetUp() override { resets.zero(); }
    // Collects the texts of the message boxes in the order they were requested. Comparing the
    // whole vector also proves that no further box came up.
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (const auto& box : messageBoxSeam().requests())
            texts.push_back(box.text);
        return texts;
    }

    testsupport::TempDir dir;
    editor::MainWindow form;
    // Takes form by reference, so it has to stay declared after it.
    windowtest::ResetCounter resets{form};
};

// --- The extension rule -------------------------------------------------------------------

struct ExtensionCase : testsupport::TableRow {
    std::string chosen; // relative to the test folder
    // Also relative to the test folder. It differs from chosen when the rule appends ".m3u", as
    // "rock" becomes "rock.m3u".
    std::string written;
};

// The command that saves under a chosen name: the toolbar's Save or the menu's Save As.
struct SaveCommand : testsupport::TableRow {
    // With no file attached both commands open the save dialog, so they can share one set of
    // expectations.
    bool saveAs;
};
// Combined with the extension table below, so that a name chosen through either command must give
// the same file.
const auto kSaveCommands =
    ::testing::Values(SaveCommand{"Save", false}, SaveCommand{"SaveAs", true});

// The parameter is a pair of naming case and command; the seven names and two commands make
// fourteen tests.
class SaveNameTest : public FileCommands,
                     public ::testing::WithParamInterface<std::tuple<ExtensionCase, SaveCommand>> {
};

// Builds a file name whose full path has total characters: folder, one slash, a run of 'n' and the
// tail. With total 259, a folder of 20 characters and ".m3u" the run is 259 - 20 - 1 - 4 = 234.
// The arithmetic is unsigned, so total must not be smaller than the fixed parts together.
std::string longName(std::size_t total, const std::string& folder, const std::string& tail) {
    return std::string(total - folder.size() - 1 - tail.size(), 'n') + tail;
}

// A name is written unchanged when its extension is exactly "m3u"; otherwise ".m3u" is appended.
// The same expectations hold for Save and Save As.
TEST_P(SaveNameTest, WritesTheChosenNameOrAppendsM3u) {
    const auto& [c, command] = GetParam();
    // Copies, because the parameter is const and the "@259" case has to put a real name in place
    // of its marker. That name depends on the folder, which is not known when the table is built.
    std::string chosen = c.chosen, written = c.written;
    if (c.chosen == "@259") { // a full path of 259 characters
        chosen = written = longName(259, dir.path(), ".m3u");
    }
    // Made for all cases but needed by DotInFolder: saving does not create a missing folder, as
    // the MissingFolder case further down shows.
    std::filesystem::create_directory(dir.file("my.lists"));
    windowtest::setEntries(form, kEntries);
    // Filling the list was preparation, so its effect on the counter is removed before the command
    // runs.
    resets.zero();
    // Has to be queued before the command, since the dialog is answered while the command runs. No
    // message box answer is queued, yet the file is expected, so the prompt for a new name does
    // not stop the save here.
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file(chosen)}));
    if (command.saveAs)
        windowtest::choose(form, MenuItem::SaveAs);
    else
        windowtest::click(form, ToolbarCommand::Save);

    EXPECT_EQ(readBytes(dir.file(written)), kEntriesText);
    // The record takes the name that was written, with its added extension, while the dialog below
    // keeps the name as it was chosen.
    EXPECT_EQ(form.document().currentFile.playlistPath, dir.file(written));
    EXPECT_EQ(form.document().currentFile.saveMarker, "");
    EXPECT_EQ(form.playlistSaveDialog().fileName(), dir.file(chosen)); // the name as chosen
    EXPECT_EQ(windowtest::rows(form), kEntries);
    // Saving changes no entry, so the visible list must not be rebuilt, which would also risk the
    // user's selection.
    EXPECT_EQ(resets.count(), 0);
}

// The comparison respects case, so "rock.M3U" gets a second extension and becomes "rock.M3U.m3u".
// "rock." has an empty extension and becomes "rock..m3u". FullPathOf259 is the longest path
// accepted; one character more is tested below.
INSTANTIATE_TEST_SUITE_P(
    ExtensionTable, SaveNameTest,
    ::testing::Combine(::testing::Values(ExtensionCase{"NoExtension", "rock", "rock.m3u"},
                                         ExtensionCase{"M3u", "rock.m3u", "rock.m3u"},
                                         ExtensionCase{"UpperCase", "rock.M3U", "rock.M3U.m3u"},
                                         ExtensionCase{"EndsInDot", "rock.", "rock..m3u"},
                                         ExtensionCase{"Txt", "rock.txt", "rock.txt.m3u"},
                                         ExtensionCase{"DotInFolder", "my.lists/rock",
                                                       "my.lists/rock.m3u"},
                                         ExtensionCase{"FullPathOf259", "@259", "@259"}),
                       kSaveCommands),
    testsupport::RowName());

// The search runs over the whole path, not its last part. A dot in a folder name therefore yields
// "lists/rock", and a text without a dot yields the word "Error". Neither equals "m3u", which is
// why the DotInFolder and NoExtension cases above get ".m3u" appended.
TEST(ExtractExtensionTest, TakesTheTextAfterTheLastDotOfTheWholeName) {
    EXPECT_EQ(editor::extractExtension("/a/rock.m3u"), "m3u");
    EXPECT_EQ(editor::extractExtension("/my.lists/rock"), "lists/rock");
    EXPECT_EQ(editor::extractExtension("rock."), "");
    EXPECT_EQ(editor::extractExtension("rock"), "Error");
    EXPECT_EQ(editor::extractExtension(""), "Error");
}

// One character past the FullPathOf259 case. The dialog is accepted, but the command must act as
// if it had been cancelled: no file, no record, and no name left in the dialog.
TEST_F(FileCommands, A260CharacterNameIsACancel) {
    const std::string name = longName(260, dir.path(), ".m3u");
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file(name)}));
    windowtest::click(form, ToolbarCommand::Save);
    EXPECT_FALSE(testsupport::exists(dir.file(name)));
    EXPECT_EQ(form.document().currentFile.saveMarker, "Save");
    // An ordinary accepted choice would stay in the dialog for its next showing; this one must
    // not.
    EXPECT_EQ(form.playlistSaveDialog().fileName(), "");
}

// --- State transitions ----------------------------------------------------------------------

TEST_F(FileCommands, NewFromEitherTriggerEmptiesListAndForgetsTheFile) {
    // A null pointer stands for the toolbar button, the other entry is the menu's action. The cast
    // gives both elements one type, without which the braced list could not be deduced.
    for (QAction* trigger : {static_cast<QAction*>(nullptr), form.action(MenuItem::New)}) {
        windowtest::setEntries(form, kEntries);
        windowtest::selectRows(form, {0});
        // Sets the record directly, so x.m3u need not exist; New must forget it without touching
        // the disk.
        form.document().currentFile = {dir.file("x.m3u"), ""};
        // A folder remembered for the Open dialog belongs to the user's habits, not to the current
        // file, so it has to survive New.
        form.document().openDir = "/keep/";
        resets.zero();
        if (trigger)
            trigger->trigger();
        else
            windowtest::click(form, ToolbarCommand::New);
        EXPECT_TRUE(windowtest::rows(form).empty());
        EXPECT_EQ(form.document().playlist.count(), 0u);
        EXPECT_EQ(form.document().currentFile.playlistPath, "");
        EXPECT_EQ(form.document().currentFile.saveMarker, "Save");
        EXPECT_EQ(form.document().openDir, "/keep/");
        // Exactly one rebuild: none would leave stale rows on screen, and more would be wasted
        // work.
        EXPECT_EQ(resets.count(), 1);
    }
}

// Follows one file through Open, Save and Save As, because each step depends on the record that
// the step before it left.
TEST_F(FileCommands, OpenReplacesTheListAndSaveWritesBackWithoutADialog) {
    // Bare line feeds on purpose: reading accepts them, and the Save further down must turn them
    // into CRLF.
    writeBytes(dir.file("list.txt"), "one\ntwo\n");
    windowtest::setEntries(form, kEntries);
    resets.zero();
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("list.txt")}));
    windowtest::click(form, ToolbarCommand::Open);
    EXPECT_EQ(windowtest::rows(form), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(windowtest::selectedRows(form).empty());
    // The two old-to-new steps, clearing and filling, must reach the view as a single rebuild.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(form.document().currentFile.playlistPath, dir.file("list.txt"));
    EXPECT_EQ(form.document().currentFile.saveMarker, "");
    // The toolbar's Open stores the folder with its trailing slash, the form in which later
    // dialogs receive it.
    EXPECT_EQ(form.document().openDir, dir.path() + "/");

    // Save in the state "has file": no dialog, no extension rule, state unchanged.
    form.document().playlist.append("three");
    // The entry was appended to the document directly, so the test has to bring the view up to
    // date itself.
    form.rebuildListView();
    windowtest::choose(form, MenuItem::Save);
    // The count still holds just the Open from before, which proves that Save asked for nothing.
    EXPECT_EQ(fileDialogSeam().requests().size(), 1u);
    // The whole file is written anew, so the first two lines change from LF to CRLF along with the
    // added one.
    EXPECT_EQ(readBytes(dir.file("list.txt")), "one\r\ntwo\r\nthree\r\n");
    EXPECT_FALSE(testsupport::exists(dir.file("list.txt.m3u")));
    EXPECT_EQ(form.document().currentFile.playlistPath, dir.file("list.txt"));

    // Save As still asks, with an empty name field, and moves the record to its target.
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("copy")}));
    windowtest::choose(form, MenuItem::SaveAs);
    // Stops here on a wrong count, because the next line reads the second request by index.
    ASSERT_EQ(fileDialogSeam().requests().size(), 2u);
    EXPECT_EQ(fileDialogSeam().requests()[1].fileName, "");
    EXPECT_EQ(readBytes(dir.file("copy.m3u")), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(form.document().currentFile.playlistPath, dir.file("copy.m3u"));
}

// The counterpart of the toolbar's Open: the same loading and the same record, but the remembered
// folder stays what it was.
TEST_F(FileCommands, MenuOpenLoadsWithoutTouchingOpenDir) {
    writeBytes(dir.file("a.m3u"), "x\r\n");
    form.document().openDir = "/elsewhere/";
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("a.m3u")}));
    windowtest::choose(form, MenuItem::Open);
    EXPECT_EQ(windowtest::rows(form), std::vector<std::string>{"x"});
    EXPECT_EQ(form.document().currentFile.playlistPath, dir.file("a.m3u"));
    EXPECT_EQ(form.document().currentFile.saveMarker, "");
    EXPECT_EQ(form.document().openDir, "/elsewhere/");
}

TEST_F(FileCommands, SavingAnEmptyListWritesAnEmptyFileAndSetsTheRecord) {
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("empty")}));
    windowtest::click(form, ToolbarCommand::Save);
    EXPECT_EQ(readBytes(dir.file("empty.m3u")), "");
    // Empty contents alone would not show that the file was created, so its existence is checked
    // separately.
    EXPECT_TRUE(testsupport::exists(dir.file("empty.m3u")));
    EXPECT_EQ(form.document().currentFile.playlistPath, dir.file("empty.m3u"));
}

// --- What the dialogs keep between showings ---------------------------------------------------

TEST_F(FileCommands, DialogsKeepTheirNamesAndFoldersAcrossToolbarAndMenuForms) {
    // Two folders, so that a starting folder taken from the wrong choice can be told apart from
    // the right one.
    std::filesystem::create_directory(dir.file("one"));
    std::filesystem::create_directory(dir.file("two"));
    writeBytes(dir.file("one/a.m3u"), "a\r\n");
    writeBytes(dir.file("two/b.m3u"), "b\r\n");
    // A reference to the seam's own list: it grows with each dialog and starts again from empty
    // after the reset further down.
    const auto& requests = fileDialogSeam().requests();

    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("one/a.m3u")}));
    windowtest::click(
        form, ToolbarCommand::Open); // toolbar Open with an empty OpenDir: no starting folder
    windowtest::click(
        form, ToolbarCommand::Open); // cancelled: starts in OpenDir with the path chosen last
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("two/b.m3u")}));
    windowtest::choose(form, MenuItem::Open); // menu Open: empty name, the folder the toolbar gave
    windowtest::click(form, ToolbarCommand::Open); // cancelled: starts with the menu Open's choice
    windowtest::choose(form, MenuItem::Open);      // cancelled menu Open leaves the name empty
    windowtest::click(form, ToolbarCommand::Open); // cancelled

    // Six showings, two of them accepted. A different count would make the indexed comparison
    // below read the wrong request or run past the end.
    ASSERT_EQ(requests.size(), 6u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.kind, platform::FileDialogKind::Open);
        EXPECT_EQ(r.filter, "Playlist Files (*.m3u)|*.m3u");
        EXPECT_EQ(r.options,
                  platform::DialogOption::HideReadOnly | platform::DialogOption::EnableSizing);
    }
    const std::string one = dir.file("one/");
    // Pairs of starting folder and file name, one for each showing. The first toolbar Open sets
    // the folder to one/ for the rest of the run. The menu's Open starts with an empty name yet
    // leaves its choice behind, so showing four offers two/b.m3u while still starting in one/. The
    // cancelled menu Open of showing five leaves no name, so showing six has none either.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"", ""}, {one, dir.file("one/a.m3u")}, {one, ""}, {one, dir.file("two/b.m3u")}, {one, ""},
        {one, ""}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(requests[i].initialDir, expected[i].first) << i;
        EXPECT_EQ(requests[i].fileName, expected[i].second) << i;
    }
    // The last file loaded came from two/, but through the menu, so the remembered folder is still
    // that of the toolbar's choice.
    EXPECT_EQ(form.document().openDir, dir.file("one/"));
    EXPECT_EQ(windowtest::rows(form), std::vector<std::string>{"b"});
    EXPECT_EQ(form.document().currentFile.playlistPath, dir.file("two/b.m3u"));

    // Save As keeps the name as chosen; New then Save starts from it.
    fileDialogSeam().reset();
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("mix")}));
    windowtest::choose(form, MenuItem::SaveAs);
    windowtest::choose(form, MenuItem::New);
    // New dropped the record, so Save has to ask again. With nothing queued the dialog is
    // cancelled, but its request is still recorded.
    windowtest::click(form, ToolbarCommand::Save); // cancelled
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.kind, platform::FileDialogKind::Save);
        EXPECT_EQ(r.filter, "Playlist File (*.m3u)|*.m3u");
        EXPECT_EQ(r.options,
                  platform::DialogOption::OverwritePrompt | platform::DialogOption::CreatePrompt |
                      platform::DialogOption::HideReadOnly | platform::DialogOption::EnableSizing);
        // The save dialog gets no starting folder, although the document still remembers one/ for
        // the toolbar's Open.
        EXPECT_EQ(r.initialDir, "");
    }
    EXPECT_EQ(requests[0].fileName, "");
    // The name as chosen, not "mix.m3u" as written; passing through the extension rule must not
    // change what the dialog shows next time.
    EXPECT_EQ(requests[1].fileName, dir.file("mix"));
    // New set the marker back, and a cancelled Save must not attach a file again.
    EXPECT_EQ(form.document().currentFile.saveMarker, "Save");

    windowtest::choose(form, MenuItem::SaveAs); // cancelled Save As leaves the name empty
    EXPECT_EQ(form.playlistSaveDialog().fileName(), "");
}

// --- Cancels ---------------------------------------------------------------------------------

struct CommandCase : testsupport::TableRow {
    // A callable that runs one command on a window, so that the table can mix toolbar buttons and
    // menu items.
    windowtest::Command run;
    bool toolbarOpen = false; // the one command that remembers the folder
};

class CancelTest : public FileCommands, public ::testing::WithParamInterface<CommandCase> {};

// The full state is set beforehand, because a cancel that cleared the selection or the remembered
// folder would go unnoticed in a fresh window.
TEST_P(CancelTest, ChangesNothing) {
    windowtest::setEntries(form, kEntries);
    windowtest::selectRows(form, {2});
    // Used as text; the folder is not created, which matters for the emptiness check at the end.
    form.document().openDir = dir.path() + "/old/";
    resets.zero();
    GetParam().run(form); // no answer queued: the dialog is cancelled
    // One request proves that the dialog was really asked for. Without this check a command that
    // did nothing at all would pass.
    EXPECT_EQ(fileDialogSeam().requests().size(), 1u);
    EXPECT_EQ(windowtest::rows(form), kEntries);
    EXPECT_EQ(windowtest::selectedRows(form), std::vector<int>{2});
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(form.document().currentFile.playlistPath, "");
    EXPECT_EQ(form.document().currentFile.saveMarker, "Save");
    EXPECT_EQ(form.document().openDir, dir.path() + "/old/");
    // Holds because the preparation puts nothing into the folder; a file created here by the setup
    // would break the check.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CancelTest,
    ::testing::Values(CommandCase{"ToolbarOpen", windowtest::button(ToolbarCommand::Open)},
                      CommandCase{"MenuOpen", windowtest::menuItem(MenuItem::Open)},
                      CommandCase{"Save", windowtest::button(ToolbarCommand::Save)},
                      CommandCase{"SaveAs", windowtest::menuItem(MenuItem::SaveAs)}),
    testsupport::RowName());

// --- Failures ----------------------------------------------------------------------------------

class MissingFileTest : public FileCommands, public ::testing::WithParamInterface<CommandCase> {};

// Opening fails after the dialog was accepted, so the command must not have cleared the list or
// replaced the record before it read the file.
TEST_P(MissingFileTest, ShowsCannotOpenAndKeepsEverything) {
    windowtest::setEntries(form, kEntries);
    windowtest::selectRows(form, {1});
    form.document().currentFile = {dir.file("current.m3u"), ""};
    resets.zero();
    // The folder sub is missing as well, yet the toolbar form is expected to remember it below.
    const std::string missing = dir.file("sub/missing.m3u");
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({missing}));
    GetParam().run(form);
    // Compares the complete list of texts, so a second message for the same failure would also be
    // caught.
    EXPECT_EQ(shown(), std::vector<std::string>{"Cannot open file " + missing + "."});
    EXPECT_EQ(windowtest::rows(form), kEntries);
    EXPECT_EQ(windowtest::selectedRows(form), std::vector<int>{1});
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(form.document().currentFile.playlistPath, dir.file("current.m3u"));
    EXPECT_EQ(form.document().currentFile.saveMarker, "");
    // Only the toolbar form remembers the folder, already before reading.
    EXPECT_EQ(form.document().openDir, GetParam().toolbarOpen ? dir.file("sub/") : std::string());
}

// The third value marks the toolbar form, which decides the folder expected at the end of the
// test; the menu row leaves it false.
INSTANTIATE_TEST_SUITE_P(
    Open, MissingFileTest,
    ::testing::Values(CommandCase{"Toolbar", windowtest::button(ToolbarCommand::Open), true},
                      CommandCase{"Menu", windowtest::menuItem(MenuItem::Open)}),
    testsupport::RowName());

// A file that holds NUL bytes (a UTF-16 playlist, a binary file) is no playlist to edit here:
// loading the text before the first NUL and saving it would destroy the rest.
struct NulFileCase : testsupport::TableRow {
    // Written to disk as they are. Rows of this table need a length next to their literal, since
    // they contain NUL.
    std::string bytes;
};

class NulBytesTest : public FileCommands,
                     public ::testing::WithParamInterface<std::tuple<NulFileCase, CommandCase>> {};

// Goes one step beyond the refusal: a Save afterwards must reach the file that was current before,
// which shows that the refused path did not slip into the record.
TEST_P(NulBytesTest, IsRefusedWithAWordAndTheListAndItsFileStay) {
    const auto& [file, command] = GetParam();
    const std::string current = dir.file("current.m3u");
    const std::string wide = dir.file("wide.m3u");
    writeBytes(wide, file.bytes);
    // Different from the list's contents, so the Save at the end visibly replaces it.
    writeBytes(current, "kept\r\n");
    windowtest::setEntries(form, kEntries);
    form.document().currentFile = {current, ""};
    windowtest::selectRows(form, {1});
    resets.zero();
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({wide}));
    command.run(form);

    // Guards the call of front() below, which needs at least one request.
    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    const auto& box = messageBoxSeam().requests().front();
    EXPECT_EQ(box.text, wide + " holds NUL bytes (it may be stored in a 16-bit encoding) and "
                               "cannot be edited here.");
    EXPECT_EQ(box.caption, "Morvane");
    EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(windowtest::rows(form), kEntries);
    EXPECT_EQ(windowtest::selectedRows(form), std::vector<int>{1});
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(form.document().currentFile, (editor::CurrentFile{current, ""}));
    EXPECT_EQ(form.document().openDir, command.toolbarOpen ? dir.path() + "/" : std::string());

    // Save still writes the list to its own file; the refused one keeps every byte.
    windowtest::choose(form, MenuItem::Save);
    EXPECT_EQ(readBytes(current), kEntriesText);
    // The refused file must be the same byte for byte, even after a Save that wrote the whole list
    // elsewhere.
    EXPECT_EQ(readBytes(wide), file.bytes);
}

// The lengths are passed explicitly because a std::string made from the bare literal would end at
// its first NUL. Three files and two ways to open them give six tests.
INSTANTIATE_TEST_SUITE_P(
    Open, NulBytesTest,
    ::testing::Combine(
        ::testing::Values(NulFileCase{"Utf16",
                                      std::string("\xFF\xFE/\0a\0.\0m\0p\x003\0\r\0\n\0", 18)},
                          NulFileCase{"NulInALaterLine", std::string("one\r\ntwo\0three\r\n", 17)},
                          NulFileCase{"NulFirst", std::string("\0abc", 4)}),
        ::testing::Values(CommandCase{"Toolbar", windowtest::button(ToolbarCommand::Open), true},
                          CommandCase{"Menu", windowtest::menuItem(MenuItem::Open)})),
    testsupport::RowName());

// Three ways to make writing fail: a folder that bears the target's name, a parent folder that
// does not exist, and an existing file with the immutable attribute.
enum class Blocker { FolderInTheWay, MissingFolder, ImmutableFile };
struct UnwritableCase : testsupport::TableRow {
    Blocker blocker;
    bool saveAs;
};

class UnwritableTest : public FileCommands, public ::testing::WithParamInterface<UnwritableCase> {
protected:
    // Runs before the members are destroyed. An immutable file cannot be deleted, so the attribute
    // has to go before the temporary folder is removed.
    void TearDown() override {
        if (immutable)
            std::system(("chattr -i '" + dir.file("rock.m3u") + "'").c_str());
    }
    // Set after chattr has succeeded, so a skipped test does not try to clear an attribute that
    // was not set.
    bool immutable = false;
};

// Whatever stands in the way, the user gets the same message with the Stop icon, no file is
// attached, and the entries stay in the list.
TEST_P(UnwritableTest, ShowsCannotCreateAndKeepsTheRecordAndTheOldFile) {
    const auto& c = GetParam();
    std::string target = dir.file("rock.m3u");
    if (c.blocker == Blocker::FolderInTheWay)
        std::filesystem::create_directory(target);
    if (c.blocker == Blocker::MissingFolder)
        target = dir.file("nowhere/rock.m3u");
    if (c.blocker == Blocker::ImmutableFile) {
        writeBytes(target, "old\r\n");
        // Setting the attribute needs privileges and a file system that supports it. Where it
        // fails the case is skipped, since the file would then be writable and prove nothing.
        if (std::system(("chattr +i '" + target + "' 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "chattr +i is not available here";
        immutable = true;
        messageBoxSeam().queueAnswer(MsgAnswer::Yes); // replace it
    }
    windowtest::setEntries(form, kEntries);
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({target}));
    if (c.saveAs)
        windowtest::choose(form, MenuItem::SaveAs);
    else
        windowtest::click(form, ToolbarCommand::Save);
    // Guards back() below. The last box is the one that counts, because a prompt about the name
    // can come before the failure message.
    ASSERT_FALSE(messageBoxSeam().requests().empty());
    EXPECT_EQ(messageBoxSeam().requests().back().text, "Cannot create file " + target + ".");
    EXPECT_EQ(messageBoxSeam().requests().back().icon, platform::MsgIcon::Stop);
    EXPECT_EQ(form.document().currentFile.playlistPath, "");
    EXPECT_EQ(form.document().currentFile.saveMarker, "Save");
    if (c.blocker == Blocker::ImmutableFile) {
        EXPECT_EQ(readBytes(target), "old\r\n");
    }
    EXPECT_EQ(windowtest::rows(form), kEntries);
}

INSTANTIATE_TEST_SUITE_P(
    Save, UnwritableTest,
    ::testing::Values(UnwritableCase{"FolderInTheWay", Blocker::FolderInTheWay, false},
                      UnwritableCase{"MissingFolder", Blocker::MissingFolder, true},
                      UnwritableCase{"ImmutableFile", Blocker::ImmutableFile, false},
                      UnwritableCase{"ImmutableFileSaveAs", Blocker::ImmutableFile, true}),
    testsupport::RowName());

// Saves to the attached file, so neither a dialog nor a replace prompt comes first. The failure
// must leave the record in place, unlike the cases above where no file was attached.
TEST_F(FileCommands, SaveOverAnImmutableCurrentFileFailsAndKeepsIt) {
    const std::string current = dir.file("current.m3u");
    writeBytes(current, "old\r\n");
    if (std::system(("chattr +i '" + current + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    windowtest::setEntries(form, kEntries);
    form.document().currentFile = {current, ""};
    windowtest::click(form, ToolbarCommand::Save);
    // Cleared at once rather than at the end, so that the folder can be removed however the checks
    // below turn out.
    std::system(("chattr -i '" + current + "'").c_str());
    EXPECT_EQ(shown(), std::vector<std::string>{"Cannot create file " + current + "."});
    EXPECT_EQ(readBytes(current), "old\r\n");
    EXPECT_EQ(form.document().currentFile.playlistPath, current);
}

// A full disk: the first write stops short, the next one fails.
TEST_F(FileCommands, AFullDiskShowsStreamWriteErrorAndKeepsTheOldFile) {
    const std::string current = dir.file("current.m3u");
    writeBytes(current, "old\r\n");
    windowtest::setEntries(form, kEntries);
    // Stands in for the system's write call. The capture is mutable because used must carry over
    // from one call to the next.
    platform::testing::setWriteFunction(
        [used = std::size_t{0}](int fd, const void* buffer, size_t count) mutable {
            if (used >= 4) {
                errno = ENOSPC;
                return ssize_t{-1};
            }
            // Lets four bytes through in total. If the first call asks for the 28 bytes of
            // kEntriesText, it writes min(28, 4) = 4 and returns 4, a short write. The call after
            // it finds used at 4 and fails.
            const std::size_t n = std::min<std::size_t>(count, 4 - used);
            used += n;
            return ::write(fd, buffer, n);
        });
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({current}));
    messageBoxSeam().queueAnswer(MsgAnswer::Yes); // replace it
    windowtest::choose(form, MenuItem::SaveAs);
    // The override is shared by the whole process, so it is taken out before the first assertion
    // that could leave the test early.
    platform::testing::setWriteFunction({});
    ASSERT_FALSE(messageBoxSeam().requests().empty());
    EXPECT_EQ(messageBoxSeam().requests().back().text, "Stream write error.");
    // The four bytes that were accepted must not show up in the target: either the whole new text
    // arrives or the old file remains.
    EXPECT_EQ(readBytes(current), "old\r\n");
    EXPECT_EQ(form.document().currentFile.playlistPath, "");
    EXPECT_EQ(form.document().currentFile.saveMarker, "Save");
}

// --- The prompts judge the name that is written ----------------------------------------------

struct PromptCase : testsupport::TableRow {
    bool existing;    // rock.m3u is there before
    MsgAnswer answer; // to the one prompt
    // True runs the menu's Save As, false the toolbar's Save.
    bool saveAs;
};

class PromptTest : public FileCommands, public ::testing::WithParamInterface<PromptCase> {};

// The dialog returns "rock" but the file written is rock.m3u, so the question has to be about the
// latter. Otherwise an existing rock.m3u could be replaced without a word.
TEST_P(PromptTest, AsksAboutTheFileReallyWritten) {
    const auto& c = GetParam();
    const std::string written = dir.file("rock.m3u");
    if (c.existing)
        writeBytes(written, "keep me\r\n");
    windowtest::setEntries(form, kEntries);
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("rock")}));
    messageBoxSeam().queueAnswer(c.answer);
    if (c.saveAs)
        windowtest::choose(form, MenuItem::SaveAs);
    else
        windowtest::click(form, ToolbarCommand::Save);

    // One box exactly: asking about the chosen name as well as the written one would confuse the
    // user.
    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    const auto& box = messageBoxSeam().requests().front();
    EXPECT_EQ(box.buttons, platform::MsgButtons::YesNo);
    if (c.existing) {
        EXPECT_EQ(box.text, "rock.m3u already exists.\nDo you want to replace it?");
        EXPECT_EQ(box.caption, "Confirm Save As");
        // A hasty Enter must keep the existing file, so the default is No.
        EXPECT_EQ(box.defaultAnswer, MsgAnswer::No);
    } else {
        EXPECT_EQ(box.text, "rock.m3u\nThis file does not exist.\nDo you want to create it?");
    }
    if (c.answer == MsgAnswer::Yes) {
        EXPECT_EQ(readBytes(written), kEntriesText);
        EXPECT_EQ(form.document().currentFile.playlistPath, written);
    } else {
        if (c.existing) {
            EXPECT_EQ(readBytes(written), "keep me\r\n");
        } else {
            EXPECT_FALSE(testsupport::exists(written));
        }
        // Declining acts like a cancel: no file is attached and the next Save asks again.
        EXPECT_EQ(form.document().currentFile.playlistPath, "");
        EXPECT_EQ(form.document().currentFile.saveMarker, "Save");
    }
    // Holds for both answers, since the bare name is never the one written.
    EXPECT_FALSE(testsupport::exists(dir.file("rock")));
}

INSTANTIATE_TEST_SUITE_P(
    Save, PromptTest,
    ::testing::Values(PromptCase{"ExistingNoKeepsIt", true, MsgAnswer::No, false},
                      PromptCase{"ExistingNoKeepsItSaveAs", true, MsgAnswer::No, true},
                      PromptCase{"ExistingYesReplaces", true, MsgAnswer::Yes, false},
                      PromptCase{"MissingNoCreatesNothing", false, MsgAnswer::No, true},
                      PromptCase{"MissingYesCreates", false, MsgAnswer::Yes, false}),
    testsupport::RowName());

// --- How entries are shown ---------------------------------------------------------------------

// A line of well-formed UTF-8 shows as UTF-8, any other line byte by byte as Windows-1252, the
// code page of playlists that Windows programs write; the file keeps its bytes.
struct ShownCase : testsupport::TableRow {
    // Raw bytes as they stand in the file, without the line end.
    std::string line;
    std::string shown; // in UTF-8
};

class ShownEntryTest : public FileCommands, public ::testing::WithParamInterface<ShownCase> {};

// Separates what is displayed from what is stored: the row is decoded for the eye, while a Save
// without changes must give back the same bytes.
TEST_P(ShownEntryTest, TheListShowsTheEntryAndSaveKeepsItsBytes) {
    const std::string path = dir.file("windows.m3u");
    // The plain second line shows that the encoding of the first does not affect its neighbour.
    // CRLF is used throughout, so that an unchanged Save can match exactly.
    const std::string bytes = GetParam().line + "\r\n/music/plain.mp3\r\n";
    writeBytes(path, bytes);
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({path}));
    windowtest::click(form, ToolbarCommand::Open);
    EXPECT_EQ(windowtest::rows(form),
              (std::vector<std::string>{GetParam().shown, "/music/plain.mp3"}));
    windowtest::click(form, ToolbarCommand::Save);
    EXPECT_EQ(readBytes(path), bytes);
}

// The single byte E9 is not well-formed UTF-8, so it is read as Windows-1252 and shown as C3 A9,
// the same text as in the Utf8 row. In MixedLine the stray EF makes the valid pair C3 A9 count as
// two separate characters.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShownEntryTest,
    ::testing::Values(ShownCase{"Ascii", "/music/cafe.mp3", "/music/cafe.mp3"},
                      ShownCase{"Utf8", "/music/caf\xC3\xA9.mp3", "/music/caf\xC3\xA9.mp3"},
                      ShownCase{"Windows1252", "/music/caf\xE9.mp3", "/music/caf\xC3\xA9.mp3"},
                      ShownCase{"Windows1252Punctuation", "\x93quoted\x94 \x80 \x85",
                                "\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x82\xAC \xE2\x80\xA6"},
                      ShownCase{"Windows1252UndefinedByte", "a\x81z", "a\xC2\x81z"},
                      // One byte that is no UTF-8 makes the whole line Windows-1252.
                      ShownCase{"MixedLine", "caf\xC3\xA9 na\xEFve",
                                "caf\xC3\x83\xC2\xA9 na\xC3\xAFve"}),
    testsupport::RowName());

// --- Round trip through the program ------------------------------------------------------------

TEST_F(FileCommands, OpenThenSaveKeepsEveryLineAndWritesCrLf) {
    // Playlist directives, trailing blanks, a trailing tab and an empty line are each something a
    // careless reader would drop or trim. Five line feeds give five rows, so the end of the last
    // line does not add an empty one.
    const std::string path = dir.file("ext.m3u");
    writeBytes(path, "#EXTM3U\n#EXTINF:123,Artist - Title\n/music/a b.mp3  \n\n/music/c.it\t\n");
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({path}));
    windowtest::click(form, ToolbarCommand::Open);
    EXPECT_EQ(windowtest::rows(form),
              (std::vector<std::string>{"#EXTM3U", "#EXTINF:123,Artist - Title", "/music/a b.mp3  ",
                                        "", "/music/c.it\t"}));
    windowtest::click(form, ToolbarCommand::Save);
    // The one request is the Open's, so the Save wrote back without asking.
    EXPECT_TRUE(fileDialogSeam().requests().size() == 1u);
    EXPECT_EQ(readBytes(path),
              "#EXTM3U\r\n#EXTINF:123,Artist - Title\r\n/music/a b.mp3  \r\n\r\n/music/c.it\t\r\n");
}

} // namespace
