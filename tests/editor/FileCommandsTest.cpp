#include "FormTestSupport.h"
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

const std::vector<std::string> Entries = {"/music/a.mp3", "", "/music/b  "};
const std::string EntriesText = "/music/a.mp3\r\n\r\n/music/b  \r\n";

class FileCommands : public testsupport::SeamTest {
protected:
    void SetUp() override { resets.Zero(); }
    // Runs a handler as an event does: a failure goes to the central handler's box.
    template <typename F> void Run(F&& handler) { platform::Application::guard(handler); }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& box : messageBoxSeam().requests())
            texts.push_back(box.text);
        return texts;
    }

    testsupport::TempDir dir;
    editor::TForm1 form;
    formtest::ResetCounter resets{form};
};

// --- The extension rule -------------------------------------------------------------------

struct ExtensionCase : testsupport::TableRow {
    std::string chosen; // relative to the test folder
    std::string written;
};

// The command that saves under a chosen name: the toolbar's Save or the menu's Save As.
struct SaveCommand : testsupport::TableRow {
    bool saveAs;
};
const auto kSaveCommands =
    ::testing::Values(SaveCommand{"Save", false}, SaveCommand{"SaveAs", true});

class SaveNameTest : public FileCommands,
                     public ::testing::WithParamInterface<std::tuple<ExtensionCase, SaveCommand>> {
};

std::string LongName(std::size_t total, const std::string& folder, const std::string& tail) {
    return std::string(total - folder.size() - 1 - tail.size(), 'n') + tail;
}

TEST_P(SaveNameTest, WritesTheChosenNameOrAppendsM3u) {
    const auto& [c, command] = GetParam();
    std::string chosen = c.chosen, written = c.written;
    if (c.chosen == "@259") { // a full path of 259 characters
        chosen = written = LongName(259, dir.path(), ".m3u");
    }
    std::filesystem::create_directory(dir.file("my.lists"));
    formtest::SetEntries(form, Entries);
    resets.Zero();
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file(chosen)}));
    if (command.saveAs)
        form.SaveAs1->trigger();
    else
        form.ToolButton4->click();

    EXPECT_EQ(readBytes(dir.file(written)), EntriesText);
    EXPECT_EQ(form.CurrentFile.PlaylistPath, dir.file(written));
    EXPECT_EQ(form.CurrentFile.SaveMarker, "");
    EXPECT_EQ(form.SaveDialog1.fileName(), dir.file(chosen)); // the name as chosen
    EXPECT_EQ(formtest::Rows(form), Entries);
    EXPECT_EQ(resets.Count(), 0);
}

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

TEST(ExtractExtensionTest, TakesTheTextAfterTheLastDotOfTheWholeName) {
    EXPECT_EQ(editor::ExtractExtension("/a/rock.m3u"), "m3u");
    EXPECT_EQ(editor::ExtractExtension("/my.lists/rock"), "lists/rock");
    EXPECT_EQ(editor::ExtractExtension("rock."), "");
    EXPECT_EQ(editor::ExtractExtension("rock"), "Error");
    EXPECT_EQ(editor::ExtractExtension(""), "Error");
}

TEST_F(FileCommands, A260CharacterNameIsACancel) {
    const std::string name = LongName(260, dir.path(), ".m3u");
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file(name)}));
    form.ToolButton4Click();
    EXPECT_FALSE(testsupport::exists(dir.file(name)));
    EXPECT_EQ(form.CurrentFile.SaveMarker, "Save");
    EXPECT_EQ(form.SaveDialog1.fileName(), "");
}

// --- State transitions ----------------------------------------------------------------------

TEST_F(FileCommands, NewFromEitherTriggerEmptiesListAndForgetsTheFile) {
    for (QAction* trigger : {static_cast<QAction*>(nullptr), form.New1}) {
        formtest::SetEntries(form, Entries);
        formtest::SelectRows(form, {0});
        form.CurrentFile = {dir.file("x.m3u"), ""};
        form.OpenDir = "/keep/";
        resets.Zero();
        if (trigger)
            trigger->trigger();
        else
            form.ToolButton2->click();
        EXPECT_TRUE(formtest::Rows(form).empty());
        EXPECT_EQ(form.Playlist.count(), 0u);
        EXPECT_EQ(form.CurrentFile.PlaylistPath, "");
        EXPECT_EQ(form.CurrentFile.SaveMarker, "Save");
        EXPECT_EQ(form.OpenDir, "/keep/");
        EXPECT_EQ(resets.Count(), 1);
    }
}

TEST_F(FileCommands, OpenReplacesTheListAndSaveWritesBackWithoutADialog) {
    writeBytes(dir.file("list.txt"), "one\ntwo\n");
    formtest::SetEntries(form, Entries);
    resets.Zero();
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("list.txt")}));
    form.ToolButton3->click();
    EXPECT_EQ(formtest::Rows(form), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(formtest::SelectedRows(form).empty());
    EXPECT_EQ(resets.Count(), 1);
    EXPECT_EQ(form.CurrentFile.PlaylistPath, dir.file("list.txt"));
    EXPECT_EQ(form.CurrentFile.SaveMarker, "");
    EXPECT_EQ(form.OpenDir, dir.path() + "/");

    // Save in the state "has file": no dialog, no extension rule, state unchanged.
    form.Playlist.append("three");
    form.RebuildListView();
    form.Save1->trigger();
    EXPECT_EQ(fileDialogSeam().requests().size(), 1u);
    EXPECT_EQ(readBytes(dir.file("list.txt")), "one\r\ntwo\r\nthree\r\n");
    EXPECT_FALSE(testsupport::exists(dir.file("list.txt.m3u")));
    EXPECT_EQ(form.CurrentFile.PlaylistPath, dir.file("list.txt"));

    // Save As still asks, with an empty name field, and moves the record to its target.
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("copy")}));
    form.SaveAs1Click();
    ASSERT_EQ(fileDialogSeam().requests().size(), 2u);
    EXPECT_EQ(fileDialogSeam().requests()[1].fileName, "");
    EXPECT_EQ(readBytes(dir.file("copy.m3u")), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(form.CurrentFile.PlaylistPath, dir.file("copy.m3u"));
}

TEST_F(FileCommands, MenuOpenLoadsWithoutTouchingOpenDir) {
    writeBytes(dir.file("a.m3u"), "x\r\n");
    form.OpenDir = "/elsewhere/";
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("a.m3u")}));
    form.Open1->trigger();
    EXPECT_EQ(formtest::Rows(form), std::vector<std::string>{"x"});
    EXPECT_EQ(form.CurrentFile.PlaylistPath, dir.file("a.m3u"));
    EXPECT_EQ(form.CurrentFile.SaveMarker, "");
    EXPECT_EQ(form.OpenDir, "/elsewhere/");
}

TEST_F(FileCommands, SavingAnEmptyListWritesAnEmptyFileAndSetsTheRecord) {
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("empty")}));
    form.ToolButton4Click();
    EXPECT_EQ(readBytes(dir.file("empty.m3u")), "");
    EXPECT_TRUE(testsupport::exists(dir.file("empty.m3u")));
    EXPECT_EQ(form.CurrentFile.PlaylistPath, dir.file("empty.m3u"));
}

// --- What the dialogs keep between showings ---------------------------------------------------

TEST_F(FileCommands, DialogsKeepTheirNamesAndFoldersAcrossToolbarAndMenuForms) {
    std::filesystem::create_directory(dir.file("one"));
    std::filesystem::create_directory(dir.file("two"));
    writeBytes(dir.file("one/a.m3u"), "a\r\n");
    writeBytes(dir.file("two/b.m3u"), "b\r\n");
    const auto& requests = fileDialogSeam().requests();

    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("one/a.m3u")}));
    form.ToolButton3Click(); // toolbar Open with an empty OpenDir: no starting folder
    form.ToolButton3Click(); // cancelled: starts in OpenDir with the path chosen last
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("two/b.m3u")}));
    form.Open1Click();       // menu Open: empty name, the folder the toolbar gave
    form.ToolButton3Click(); // cancelled: starts with the menu Open's choice
    form.Open1Click();       // cancelled menu Open leaves the name empty
    form.ToolButton3Click(); // cancelled

    ASSERT_EQ(requests.size(), 6u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.kind, platform::FileDialogKind::Open);
        EXPECT_EQ(r.filter, "Playlist Files (*.m3u)|*.m3u");
        EXPECT_EQ(r.options,
                  platform::DialogOption::HideReadOnly | platform::DialogOption::EnableSizing);
    }
    const std::string one = dir.file("one/");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"", ""}, {one, dir.file("one/a.m3u")}, {one, ""}, {one, dir.file("two/b.m3u")}, {one, ""},
        {one, ""}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(requests[i].initialDir, expected[i].first) << i;
        EXPECT_EQ(requests[i].fileName, expected[i].second) << i;
    }
    EXPECT_EQ(form.OpenDir, dir.file("one/"));
    EXPECT_EQ(formtest::Rows(form), std::vector<std::string>{"b"});
    EXPECT_EQ(form.CurrentFile.PlaylistPath, dir.file("two/b.m3u"));

    // Save As keeps the name as chosen; New then Save starts from it.
    fileDialogSeam().reset();
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("mix")}));
    form.SaveAs1Click();
    form.New1Click();
    form.ToolButton4Click(); // cancelled
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.kind, platform::FileDialogKind::Save);
        EXPECT_EQ(r.filter, "Playlist File (*.m3u)|*.m3u");
        EXPECT_EQ(r.options,
                  platform::DialogOption::OverwritePrompt | platform::DialogOption::CreatePrompt |
                      platform::DialogOption::HideReadOnly | platform::DialogOption::EnableSizing);
        EXPECT_EQ(r.initialDir, "");
    }
    EXPECT_EQ(requests[0].fileName, "");
    EXPECT_EQ(requests[1].fileName, dir.file("mix"));
    EXPECT_EQ(form.CurrentFile.SaveMarker, "Save");

    form.SaveAs1Click(); // cancelled Save As leaves the name empty
    EXPECT_EQ(form.SaveDialog1.fileName(), "");
}

// --- Cancels ---------------------------------------------------------------------------------

struct CommandCase : testsupport::TableRow {
    void (editor::TForm1::*handler)();
};

class CancelTest : public FileCommands, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CancelTest, ChangesNothing) {
    formtest::SetEntries(form, Entries);
    formtest::SelectRows(form, {2});
    form.OpenDir = dir.path() + "/old/";
    resets.Zero();
    (form.*GetParam().handler)(); // no answer queued: the dialog is cancelled
    EXPECT_EQ(fileDialogSeam().requests().size(), 1u);
    EXPECT_EQ(formtest::Rows(form), Entries);
    EXPECT_EQ(formtest::SelectedRows(form), std::vector<int>{2});
    EXPECT_EQ(resets.Count(), 0);
    EXPECT_EQ(form.CurrentFile.PlaylistPath, "");
    EXPECT_EQ(form.CurrentFile.SaveMarker, "Save");
    EXPECT_EQ(form.OpenDir, dir.path() + "/old/");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CancelTest,
                         ::testing::Values(CommandCase{"ToolbarOpen",
                                                       &editor::TForm1::ToolButton3Click},
                                           CommandCase{"MenuOpen", &editor::TForm1::Open1Click},
                                           CommandCase{"Save", &editor::TForm1::ToolButton4Click},
                                           CommandCase{"SaveAs", &editor::TForm1::SaveAs1Click}),
                         testsupport::RowName());

// --- Failures ----------------------------------------------------------------------------------

class MissingFileTest : public FileCommands, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(MissingFileTest, ShowsCannotOpenAndKeepsEverything) {
    formtest::SetEntries(form, Entries);
    formtest::SelectRows(form, {1});
    form.CurrentFile = {dir.file("current.m3u"), ""};
    resets.Zero();
    const std::string missing = dir.file("sub/missing.m3u");
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({missing}));
    Run([&] { (form.*GetParam().handler)(); });
    EXPECT_EQ(Shown(), std::vector<std::string>{"Cannot open file " + missing + "."});
    EXPECT_EQ(formtest::Rows(form), Entries);
    EXPECT_EQ(formtest::SelectedRows(form), std::vector<int>{1});
    EXPECT_EQ(resets.Count(), 0);
    EXPECT_EQ(form.CurrentFile.PlaylistPath, dir.file("current.m3u"));
    EXPECT_EQ(form.CurrentFile.SaveMarker, "");
    // Only the toolbar form remembers the folder, already before reading.
    EXPECT_EQ(form.OpenDir, GetParam().handler == &editor::TForm1::ToolButton3Click
                                ? dir.file("sub/")
                                : std::string());
}

INSTANTIATE_TEST_SUITE_P(Open, MissingFileTest,
                         ::testing::Values(CommandCase{"Toolbar",
                                                       &editor::TForm1::ToolButton3Click},
                                           CommandCase{"Menu", &editor::TForm1::Open1Click}),
                         testsupport::RowName());

enum class Blocker { FolderInTheWay, MissingFolder, ImmutableFile };
struct UnwritableCase : testsupport::TableRow {
    Blocker blocker;
    bool saveAs;
};

class UnwritableTest : public FileCommands, public ::testing::WithParamInterface<UnwritableCase> {
protected:
    void TearDown() override {
        if (immutable)
            std::system(("chattr -i '" + dir.file("rock.m3u") + "'").c_str());
    }
    bool immutable = false;
};

TEST_P(UnwritableTest, ShowsCannotCreateAndKeepsTheRecordAndTheOldFile) {
    const auto& c = GetParam();
    std::string target = dir.file("rock.m3u");
    if (c.blocker == Blocker::FolderInTheWay)
        std::filesystem::create_directory(target);
    if (c.blocker == Blocker::MissingFolder)
        target = dir.file("nowhere/rock.m3u");
    if (c.blocker == Blocker::ImmutableFile) {
        writeBytes(target, "old\r\n");
        if (std::system(("chattr +i '" + target + "' 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "chattr +i is not available here";
        immutable = true;
        messageBoxSeam().queueAnswer(MsgAnswer::Yes); // replace it
    }
    formtest::SetEntries(form, Entries);
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({target}));
    Run([&] {
        if (c.saveAs)
            form.SaveAs1Click();
        else
            form.ToolButton4Click();
    });
    ASSERT_FALSE(messageBoxSeam().requests().empty());
    EXPECT_EQ(messageBoxSeam().requests().back().text, "Cannot create file " + target + ".");
    EXPECT_EQ(messageBoxSeam().requests().back().icon, platform::MsgIcon::Stop);
    EXPECT_EQ(form.CurrentFile.PlaylistPath, "");
    EXPECT_EQ(form.CurrentFile.SaveMarker, "Save");
    if (c.blocker == Blocker::ImmutableFile) {
        EXPECT_EQ(readBytes(target), "old\r\n");
    }
    EXPECT_EQ(formtest::Rows(form), Entries);
}

INSTANTIATE_TEST_SUITE_P(
    Save, UnwritableTest,
    ::testing::Values(UnwritableCase{"FolderInTheWay", Blocker::FolderInTheWay, false},
                      UnwritableCase{"MissingFolder", Blocker::MissingFolder, true},
                      UnwritableCase{"ImmutableFile", Blocker::ImmutableFile, false},
                      UnwritableCase{"ImmutableFileSaveAs", Blocker::ImmutableFile, true}),
    testsupport::RowName());

TEST_F(FileCommands, SaveOverAnImmutableCurrentFileFailsAndKeepsIt) {
    const std::string current = dir.file("current.m3u");
    writeBytes(current, "old\r\n");
    if (std::system(("chattr +i '" + current + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    formtest::SetEntries(form, Entries);
    form.CurrentFile = {current, ""};
    Run([&] { form.ToolButton4Click(); });
    std::system(("chattr -i '" + current + "'").c_str());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Cannot create file " + current + "."});
    EXPECT_EQ(readBytes(current), "old\r\n");
    EXPECT_EQ(form.CurrentFile.PlaylistPath, current);
}

// A full disk: the first write stops short, the next one fails.
TEST_F(FileCommands, AFullDiskShowsStreamWriteErrorAndKeepsTheOldFile) {
    const std::string current = dir.file("current.m3u");
    writeBytes(current, "old\r\n");
    formtest::SetEntries(form, Entries);
    platform::testing::setWriteFunction(
        [used = std::size_t{0}](int fd, const void* buffer, size_t count) mutable {
            if (used >= 4) {
                errno = ENOSPC;
                return ssize_t{-1};
            }
            const std::size_t n = std::min<std::size_t>(count, 4 - used);
            used += n;
            return ::write(fd, buffer, n);
        });
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({current}));
    messageBoxSeam().queueAnswer(MsgAnswer::Yes); // replace it
    Run([&] { form.SaveAs1Click(); });
    platform::testing::setWriteFunction({});
    ASSERT_FALSE(messageBoxSeam().requests().empty());
    EXPECT_EQ(messageBoxSeam().requests().back().text, "Stream write error.");
    EXPECT_EQ(readBytes(current), "old\r\n");
    EXPECT_EQ(form.CurrentFile.PlaylistPath, "");
    EXPECT_EQ(form.CurrentFile.SaveMarker, "Save");
}

// --- The prompts judge the name that is written ----------------------------------------------

struct PromptCase : testsupport::TableRow {
    bool existing;    // rock.m3u is there before
    MsgAnswer answer; // to the one prompt
    bool saveAs;
};

class PromptTest : public FileCommands, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptTest, AsksAboutTheFileReallyWritten) {
    const auto& c = GetParam();
    const std::string written = dir.file("rock.m3u");
    if (c.existing)
        writeBytes(written, "keep me\r\n");
    formtest::SetEntries(form, Entries);
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("rock")}));
    messageBoxSeam().queueAnswer(c.answer);
    if (c.saveAs)
        form.SaveAs1Click();
    else
        form.ToolButton4Click();

    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    const auto& box = messageBoxSeam().requests().front();
    EXPECT_EQ(box.buttons, platform::MsgButtons::YesNo);
    if (c.existing) {
        EXPECT_EQ(box.text, "rock.m3u already exists.\nDo you want to replace it?");
        EXPECT_EQ(box.caption, "Confirm Save As");
        EXPECT_EQ(box.defaultAnswer, MsgAnswer::No);
    } else {
        EXPECT_EQ(box.text, "rock.m3u\nThis file does not exist.\nDo you want to create it?");
    }
    if (c.answer == MsgAnswer::Yes) {
        EXPECT_EQ(readBytes(written), EntriesText);
        EXPECT_EQ(form.CurrentFile.PlaylistPath, written);
    } else {
        if (c.existing) {
            EXPECT_EQ(readBytes(written), "keep me\r\n");
        } else {
            EXPECT_FALSE(testsupport::exists(written));
        }
        EXPECT_EQ(form.CurrentFile.PlaylistPath, "");
        EXPECT_EQ(form.CurrentFile.SaveMarker, "Save");
    }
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

// --- Round trip through the program ------------------------------------------------------------

TEST_F(FileCommands, OpenThenSaveKeepsEveryLineAndWritesCrLf) {
    const std::string path = dir.file("ext.m3u");
    writeBytes(path, "#EXTM3U\n#EXTINF:123,Artist - Title\n/music/a b.mp3  \n\n/music/c.it\t\n");
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({path}));
    form.ToolButton3Click();
    EXPECT_EQ(formtest::Rows(form),
              (std::vector<std::string>{"#EXTM3U", "#EXTINF:123,Artist - Title", "/music/a b.mp3  ",
                                        "", "/music/c.it\t"}));
    form.ToolButton4Click();
    EXPECT_TRUE(fileDialogSeam().requests().size() == 1u);
    EXPECT_EQ(readBytes(path),
              "#EXTM3U\r\n#EXTINF:123,Artist - Title\r\n/music/a b.mp3  \r\n\r\n/music/c.it\t\r\n");
}

} // namespace
