// The main window as a user meets it: start-up load, layout, keys, mouse, settings file.
#include "MainWindowTestSupport.h"
#include "Seams.h"
#include "TableRow.h"
#include "TempDir.h"

#include "editor/AboutWindow.h"
#include "editor/MakerLinks.h"
#include "editor/StartupArgument.h"
#include "editor/html_wizard/HtmlWizard.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/RunningProgram.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using platform::FileDialogAnswer;
using platform::FileDialogKind;
using platform::fileDialogSeam;
using platform::messageBoxSeam;
using testsupport::readBytes;
using testsupport::writeBytes;
using windowtest::MenuItem;
using windowtest::ToolbarCommand;

// An empty line, a character outside ASCII and a last line without a line end, so that loading is
// tested on input other than the form the editor writes itself.
const std::string kPlaylistBytes = "/music/one.mp3\r\n\r\n/music/caf\xc3\xa9 two.xm\nlast";
// The four rows expected from those bytes. The empty line counts as a row, and "last" is accepted
// without its line end.
const std::vector<std::string> kPlaylistRows = {"/music/one.mp3", "", "/music/caf\xc3\xa9 two.xm",
                                                "last"};

// The texts of the message boxes in order, for comparing against a complete expected list.
std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : messageBoxSeam().requests())
        texts.push_back(box.text);
    return texts;
}

// One run of the editor's windows, with config.ini kept in a folder of the test's own.
class MainWindow : public testsupport::SeamTest {
protected:
    // The program path is set first because the window reads config.ini beside the program while
    // it is being created. Set later, the window would look outside the test's folder.
    MainWindow() {
        platform::testing::setRunningProgramPath(dir.file("Morvane"));
        form = std::make_unique<editor::MainWindow>();
        about = std::make_unique<editor::AboutWindow>(form.get());
        // The wizard works on the window's own playlist rather than on a list of its own.
        wizard = std::make_unique<html_wizard::HtmlWizard>(
            form->playlist(), html_wizard::WizardSetup{config(), editor::kMakerEmail});
        form->setOtherWindows(about.get(), wizard.get());
    }
    // Releases the windows in the reverse of their creation, the main one last. The path override
    // belongs to the whole process, so it is cleared for the tests that follow.
    ~MainWindow() override {
        wizard.reset();
        about.reset();
        form.reset();
        platform::testing::setRunningProgramPath({});
    }
    // Starts the window as the program's start-up does, with this start-up argument.
    void start(std::string argument = std::string()) {
        // Has to come before show(), because the playlist is loaded when the window is first
        // shown.
        form->setStartupArgument(std::move(argument));
        form->show();
        form->activateWindow();
        // A fatal assertion leaves just this function. The test is marked as failed, but its body
        // goes on after the call.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Key presses and shortcuts depend on which window is active, so tests wait for the activation
    // instead of assuming it.
    void activate(QWidget* window) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Beside the program path given in the constructor, which is where the window looks for its
    // settings.
    std::string config() const { return dir.file("config.ini"); }
    std::string playlistFile() const { return dir.file("mix.m3u"); }
    void startWithPlaylist() {
        writeBytes(playlistFile(), kPlaylistBytes);
        start(playlistFile());
        // Confirms the starting rows, so that a later mismatch can be put down to the command
        // under test.
        ASSERT_EQ(windowtest::rows(*form), kPlaylistRows);
    }

    testsupport::TempDir dir;
    std::unique_ptr<editor::MainWindow> form;
    std::unique_ptr<editor::AboutWindow> about;
    std::unique_ptr<html_wizard::HtmlWizard> wizard;
};

// --- Start-up load ------------------------------------------------------------------------

struct StartupCase : testsupport::TableRow {
    std::vector<std::string> arguments; // after the program path; "@" stands for the folder
    std::string fileOnDisk;             // created with the playlist's bytes; empty: none
    // The file is on disk in the refused cases that name one, so a window that stays empty there
    // is due to the argument and not to a missing file.
    bool loads;
};

// Each case is a list of arguments as a shell would pass them, together with the file it should or
// should not load.
class StartupLoad : public MainWindow, public ::testing::WithParamInterface<StartupCase> {};

// Replaces '@' by the folder: with "/tmp/t", "@/mix.m3u" becomes "/tmp/t/mix.m3u". The folder text
// is not scanned again, so an '@' in it does no harm.
std::string expand(const std::string& text, const std::string& folder) {
    std::string out;
    for (char c : text)
        out += c == '@' ? folder : std::string(1, c);
    return out;
}

// Refused arguments are passed over in silence: no message, an empty list and no file attached.
TEST_P(StartupLoad, LoadsOnlyAnUnquotedM3uArgument) {
    const StartupCase& c = GetParam();
    std::filesystem::create_directory(dir.file("My Lists"));
    if (!c.fileOnDisk.empty())
        writeBytes(expand(c.fileOnDisk, dir.path()), kPlaylistBytes);
    std::vector<std::string> arguments;
    for (const auto& a : c.arguments)
        arguments.push_back(expand(a, dir.path()));
    const std::string program = dir.file("Morvane");
    // Goes the way of a real start: the arguments are put into one command line, then the
    // program's part is cut off by its length. The size passed must therefore be that of the same
    // program string.
    start(editor::cutStartupArgument(editor::rawCommandLine(program, arguments), program.size()));

    EXPECT_TRUE(messageBoxSeam().requests().empty());
    // The argument is used up by the first showing, so showing the window again cannot load it
    // twice.
    EXPECT_FALSE(form->startupArgument().has_value());
    if (c.loads) {
        EXPECT_EQ(windowtest::rows(*form), kPlaylistRows);
        EXPECT_EQ(form->document().playlist.toVector(), kPlaylistRows);
        // Loading must not select a row, or a first press of Delete would remove an entry that the
        // user did not pick.
        EXPECT_TRUE(windowtest::selectedRows(*form).empty());
        EXPECT_EQ(form->document().currentFile.playlistPath, expand(c.fileOnDisk, dir.path()));
        EXPECT_EQ(form->document().currentFile.saveMarker, "");
    } else {
        EXPECT_TRUE(windowtest::rows(*form).empty());
        EXPECT_EQ(form->document().currentFile.playlistPath, "");
        EXPECT_EQ(form->document().currentFile.saveMarker, "Save");
    }
}

// "@/My" and "Lists/mix.m3u" come together again with a blank between them, so an unquoted path
// with blanks still loads. The empty argument in TrailingBlank leaves a blank after the name,
// which makes the extension "m3u " instead of "m3u". Quotes kept in the text and an upper-case
// extension fail in the same way.
INSTANTIATE_TEST_SUITE_P(
    Arguments, StartupLoad,
    ::testing::Values(
        StartupCase{"PathWithBlanks", {"@/My", "Lists/mix.m3u"}, "@/My Lists/mix.m3u", true},
        StartupCase{"QuotedByTheShell", {"@/My Lists/mix.m3u"}, "@/My Lists/mix.m3u", true},
        StartupCase{"QuotesKept", {"\"@/mix.m3u\""}, "@/mix.m3u", false},
        StartupCase{"UpperCaseExtension", {"@/mix.M3U"}, "@/mix.M3U", false},
        StartupCase{"TrailingBlank", {"@/mix.m3u", ""}, "@/mix.m3u", false},
        StartupCase{"DotInFolderOnly", {"@/My Lists/mix"}, "@/My Lists/mix", false},
        StartupCase{"NoArgument", {}, "", false}, StartupCase{"OnlyABlank", {""}, "", false}),
    testsupport::RowName());

// A failed load must not keep the program from starting: after the message the window is there,
// empty and without a file.
TEST_F(MainWindow, MissingPlaylistShowsTheCentralMessageAndAnEmptyWindow) {
    const std::string missing = dir.file("gone.m3u");
    start(missing);
    // Stops on a wrong count, since the following lines read the first request by index.
    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    EXPECT_EQ(messageBoxSeam().requests()[0].text, "Cannot open file " + missing + ".");
    EXPECT_EQ(messageBoxSeam().requests()[0].caption, "Morvane");
    EXPECT_EQ(messageBoxSeam().requests()[0].icon, platform::MsgIcon::Stop);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(windowtest::rows(*form).empty());
    EXPECT_EQ(form->document().currentFile.saveMarker, "Save");

    // Not attempted again, even when the file turns up before a later showing.
    writeBytes(missing, kPlaylistBytes);
    // Hiding and showing brings a second show event, the point where a repeated load would happen.
    // The file exists by now, so such a load would be visible in the rows.
    form->hide();
    form->show();
    EXPECT_EQ(messageBoxSeam().requests().size(), 1u);
    EXPECT_TRUE(windowtest::rows(*form).empty());
}

// Had the refused path been kept as the current file, the next Save would overwrite that file with
// an empty list.
TEST_F(MainWindow, APlaylistHoldingNulBytesIsRefusedAndSaveThenAsksForAName) {
    const std::string wide = dir.file("wide.m3u");
    // The length is given so that the string does not end at the literal's first NUL.
    const std::string bytes("\xFF\xFE/\0a\0.\0m\0p\x003\0\r\0\n\0", 18);
    writeBytes(wide, bytes);
    start(wide);
    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    EXPECT_EQ(messageBoxSeam().requests()[0].text,
              wide + " holds NUL bytes (it may be stored in a 16-bit encoding) and cannot be "
                     "edited here.");
    EXPECT_EQ(messageBoxSeam().requests()[0].caption, "Morvane");
    EXPECT_EQ(messageBoxSeam().requests()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(windowtest::rows(*form).empty());
    // Equal to a default record, as if no argument had been given.
    EXPECT_EQ(form->document().currentFile, editor::CurrentFile{});

    // Ctrl+S asks for a name (here cancelled) instead of writing over the file.
    QTest::keyClick(form->hiddenList(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(fileDialogSeam().requests().size(), 1u);
    EXPECT_EQ(fileDialogSeam().requests()[0].kind, FileDialogKind::Save);
    EXPECT_EQ(readBytes(wide), bytes);
}

// --- The window's look --------------------------------------------------------------------

TEST_F(MainWindow, LayoutFillsTheFixedClientArea) {
    start();
    // The menu bar's height depends on style and font, so vertical positions are measured from it
    // and the checks hold for any value.
    const int menu = form->menuBar()->height();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Morvane 1.6"));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->width(), 509);
    EXPECT_EQ(form->height() - menu, 376);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowIcon().isNull());
    const QRect screen = form->screen()->availableGeometry();
    // Allows one pixel because integer centres are rounded; a width of 509 has no exact middle
    // pixel pair to match an even screen.
    EXPECT_LE((form->frameGeometry().center() - screen.center()).manhattanLength(), 1);
    EXPECT_EQ(form->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form->font().pointSize(), 8);

    EXPECT_EQ(form->toolbar()->geometry(), QRect(0, menu, 509, 54));
    // The bar's top is menu + 376 - 19 = menu + 357, which places it flush with the bottom of the
    // client area.
    EXPECT_EQ(form->statusBar()->geometry(), QRect(0, menu + 376 - 19, 509, 19));
    // Mapped into the window's coordinates, since geometry() would be relative to whichever parent
    // the view has.
    const QRect list(form->playlistView()->mapTo(form.get(), QPoint(0, 0)),
                     form->playlistView()->size());
    // Toolbar, list and status bar share the client height without a gap: 54 + 303 + 19 = 376.
    EXPECT_EQ(list, QRect(0, menu + 54, 509, 376 - 54 - 19));
    // The hidden list lies wholly under the list view.
    const QRect box(form->hiddenList()->mapTo(form.get(), QPoint(0, 0)),
                    form->hiddenList()->size());
    EXPECT_TRUE(list.contains(box));
    // It must count as visible although the list view covers it, because a hidden widget cannot
    // take the keyboard focus it has at start-up.
    EXPECT_TRUE(form->hiddenList()->isVisible());

    EXPECT_EQ(form->playlistView()->model()->columnCount(), 1);
    EXPECT_EQ(form->playlistView()->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Filename"));
    const QHeaderView* header = form->playlistView()->horizontalHeader();
    EXPECT_EQ(header->count(), 1);
    EXPECT_EQ(header->sectionSize(0), 480);
    EXPECT_TRUE(header->defaultAlignment() & Qt::AlignLeft);
    EXPECT_FALSE(header->sectionsClickable()); // no sorting
    EXPECT_FALSE(form->playlistView()->verticalHeader()->isVisible());
    EXPECT_FALSE(form->playlistView()->showGrid());
    EXPECT_EQ(form->playlistView()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(form->playlistView()->selectionBehavior(), QAbstractItemView::SelectRows);
    // Entries cannot be edited in place, so typing or double-clicking in the list leaves the text
    // alone.
    EXPECT_EQ(form->playlistView()->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(form->playlistView()->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(form->playlistView()->font().pointSize(), 8);
    EXPECT_EQ(form->statusLabel()->text(), QString());
}

// The rows of a report view: all as high as a tree view's uniform rows, which take the height
// that the first row's picture and text need.
struct RowHeightCase : testsupport::TableRow {
    std::vector<std::string> entries;
};
// The first entry is what varies, as it decides the height of the other rows.
class RowHeights : public MainWindow, public ::testing::WithParamInterface<RowHeightCase> {};

// Measures a real tree view rather than fixed numbers, so the expectation follows the font and
// style of the machine that runs the test.
TEST_P(RowHeights, AreAllThoseOfATreeViewsUniformRows) {
    start();
    windowtest::setEntries(*form, GetParam().entries);
    QTreeView tree;
    // Font, icon size and model are matched to the list view, since a difference in one of them
    // could change the height for reasons that have nothing to do with the rows.
    tree.setFont(form->playlistView()->font());
    tree.setIconSize(QSize(16, 16));
    tree.setRootIsDecorated(false);
    tree.setUniformRowHeights(true);
    // Both views share the model; setting it does not hand over ownership, so the tree can go at
    // the end of the test without harm to the list.
    tree.setModel(form->playlistView()->model());
    tree.resize(form->playlistView()->size());
    tree.show();
    const QAbstractItemModel* model = form->playlistView()->model();
    const int height = tree.visualRect(model->index(0, 0)).height();
    // An index that is not laid out yields an empty rectangle. Without this check a height of 0
    // could be taken as the reference.
    ASSERT_GT(height, 0);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QRect rect = form->playlistView()->visualRect(model->index(row, 0));
        EXPECT_EQ(rect.height(), height) << "row " << row;
        // Rows follow one another without a gap: with a height of 17, row 2 starts at 34.
        EXPECT_EQ(rect.top(), row * height) << "row " << row;
        EXPECT_EQ(rect.width(), 480) << "row " << row;
    }
}

// EmptyFirst covers a first row with no text to measure, where the height must still match the
// tree's.
INSTANTIATE_TEST_SUITE_P(
    FirstEntries, RowHeights,
    ::testing::Values(RowHeightCase{"Paths", {"/music/one.mp3", "/music/two.xm", "/music/3.mod"}},
                      RowHeightCase{"EmptyFirst", {"", "/music/after an empty one.mp3"}},
                      RowHeightCase{"Accents", {"/music/caf\xC3\xA9 \xC3\x85se.mp3", "x"}},
                      RowHeightCase{"OneRow", {"alone"}}),
    testsupport::RowName());

struct ButtonCase {
    // The '&' marks the letter that works with Alt, so it is part of what is compared.
    const char* caption;
    const char* toolTip;
    int left; // x of the button in the toolbar
};

// Nine buttons of 53 pixels and four gaps of 8 make 477 + 32 = 509, the width of the window. The
// first gap takes 0 to 7, so New starts at 8, Open at 61 and Save at 114. The next gap starts at
// 167 and moves Add to 175.
TEST_F(MainWindow, ToolButtonsAndGapsFillTheToolbarExactly) {
    start();
    const std::vector<std::pair<QToolButton*, ButtonCase>> buttons = {
        {form->toolbarButton(ToolbarCommand::New), {"&New", "", 8}},
        {form->toolbarButton(ToolbarCommand::Open), {"&Open", "Open Playlist", 61}},
        {form->toolbarButton(ToolbarCommand::Save), {"&Save", "Save Playlist", 114}},
        {form->toolbarButton(ToolbarCommand::Add), {"&Add", "Add Item", 175}},
        {form->toolbarButton(ToolbarCommand::Remove), {"&Remove", "Remove Item", 228}},
        {form->toolbarButton(ToolbarCommand::MoveUp), {"&Up", "Move Up", 289}},
        {form->toolbarButton(ToolbarCommand::MoveDown), {"&Down", "Move Down", 342}},
        {form->toolbarButton(ToolbarCommand::About), {"&About", "About Morvane", 403}},
        {form->toolbarButton(ToolbarCommand::Exit), {"&Exit", "", 456}},
    };
    for (const auto& [b, c] : buttons) {
        // Adds the caption to a failure message, since the checks in the loop look the same for
        // each button.
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(b->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(c.toolTip));
        EXPECT_EQ(b->size(), QSize(53, 52));
        EXPECT_EQ(b->x(), c.left);
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_FALSE(b->icon().isNull());
        // An icon reports a smaller size when its picture is too small, so this shows that a
        // picture of full size is there.
        EXPECT_EQ(b->icon().actualSize(QSize(32, 32)), QSize(32, 32));
    }
    const std::vector<std::pair<QWidget*, int>> gaps = {{form->toolbar()->gaps()[0], 0},
                                                        {form->toolbar()->gaps()[1], 167},
                                                        {form->toolbar()->gaps()[2], 281},
                                                        {form->toolbar()->gaps()[3], 395}};
    for (const auto& [gap, left] : gaps) {
        EXPECT_EQ(gap->x(), left);
        EXPECT_EQ(gap->width(), 8);
    }
    // QRect::right() is the last column inside the rectangle, hence the + 1 to reach the edge.
    EXPECT_EQ(form->toolbarButton(ToolbarCommand::Exit)->geometry().right() + 1, 509);
}

struct MenuLine {
    std::string caption; // "-" for a separator
    std::string shortcut;
};

// Flattens a menu to comparable lines. Separators are written as "-", so their positions are
// checked along with the items.
std::vector<MenuLine> lines(const QMenu* menu) {
    std::vector<MenuLine> lines;
    for (const QAction* a : menu->actions())
        lines.push_back({a->isSeparator() ? "-" : a->text().toStdString(),
                         a->shortcut().toString().toStdString()});
    return lines;
}

// Needed for comparing whole menus with EXPECT_EQ, which compares the vectors element by element.
bool operator==(const MenuLine& a, const MenuLine& b) {
    return a.caption == b.caption && a.shortcut == b.shortcut;
}
// GoogleTest finds this function by the argument's type and prints a readable line in place of raw
// bytes when a comparison fails.
void PrintTo(const MenuLine& l, std::ostream* os) {
    *os << l.caption << " [" << l.shortcut << "]";
}

TEST_F(MainWindow, MenusHoldEveryItemOfTheTable) {
    std::vector<std::string> bar;
    for (const QAction* a : form->menuBar()->actions())
        bar.push_back(a->text().toStdString());
    EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Edit", "&Help"}));
    // The shortcuts come from toString() in its default portable format, so the expected texts do
    // not depend on the system's language.
    EXPECT_EQ(lines(form->fileMenu()), (std::vector<MenuLine>{{"&New", "Ctrl+N"},
                                                              {"&Open", "Ctrl+O"},
                                                              {"-", ""},
                                                              {"&Save", "Ctrl+S"},
                                                              {"Save &As...", "F12"},
                                                              {"-", ""},
                                                              {"Export &To", ""},
                                                              {"-", ""},
                                                              {"&Print", ""},
                                                              {"-", ""},
                                                              {"&Exit", "Ctrl+E"}}));
    EXPECT_EQ(lines(form->exportMenu()),
              (std::vector<MenuLine>{{"&HTML File", ""}, {"&Text File", ""}, {"&Any File", ""}}));
    EXPECT_EQ(lines(form->editMenu()), (std::vector<MenuLine>{{"&Add Items", ""},
                                                              {"&Remove Items", ""},
                                                              {"-", ""},
                                                              {"Move &Up", ""},
                                                              {"Move &Down", ""}}));
    EXPECT_EQ(lines(form->helpMenu()), (std::vector<MenuLine>{{"&About", ""}}));
    EXPECT_EQ(lines(form->playlistPopup()),
              (std::vector<MenuLine>{
                  {"Move &Up", ""}, {"Move &Down", ""}, {"-", ""}, {"&Remove Items", ""}}));
}

// --- Keys ---------------------------------------------------------------------------------

// What a command visibly did: a dialog it asked for, the Playlist it left, the window's state.
struct Outcome {
    // Taken from the window's visibility, as closing hides the window while the object lives on in
    // the fixture.
    bool closed = false;
    std::vector<std::string> rows;
    std::vector<FileDialogKind> dialogs;
    // Goes along with dialogs, one starting folder for each request. It is what tells the
    // toolbar's form of a command from the menu's.
    std::vector<std::string> dialogFolders;
    std::string fileBytes;
};

// Gives the key tests one starting state and one way to record what followed, so that a case in a
// table can be stated as data.
class Keys : public MainWindow {
protected:
    // A started window with a loaded playlist, row 2 selected, remembered folders set, and
    // every dialog cancelled.
    void prepare() {
        startWithPlaylist();
        // Two different folders, so the one a dialog starts in tells whether Open or Add was run,
        // and an empty one points to the menu's form.
        form->document().openDir = "/open/dir/";
        form->document().addDir = "/add/dir/";
        windowtest::selectRows(*form, {2});
        // The window has already loaded the file. Other contents on disk now make it visible
        // whether a command wrote the list back, even if the list itself did not change.
        writeBytes(playlistFile(), "changed on disk\r\n");
    }
    // Reads the results after the command in one go: the window, the rows, the recorded dialogs
    // and the file.
    Outcome observe() const {
        Outcome o;
        o.closed = !form->isVisible();
        o.rows = windowtest::rows(*form);
        for (const auto& r : fileDialogSeam().requests()) {
            o.dialogs.push_back(r.kind);
            o.dialogFolders.push_back(r.initialDir);
        }
        o.fileBytes = readBytes(playlistFile());
        return o;
    }
};

struct KeyCase : testsupport::TableRow {
    // Stored as a plain integer and cast to Qt::Key where the key is pressed.
    int key;
    Qt::KeyboardModifiers modifiers;
    // What the command does from the prepared state.
    bool closes;
    std::vector<std::string> rows;
    std::vector<FileDialogKind> dialogs;
    std::vector<std::string> dialogFolders;
    // Chooses between the two file contents that expectOutcome accepts.
    bool writesFile;
};

// The prepared list after row 2, the accented entry, is removed. The two lists below have the same
// row moved up to place 1 and down to place 3.
const std::vector<std::string> kRemoved = {"/music/one.mp3", "", "last"};
const std::vector<std::string> kUp = {"/music/one.mp3", "/music/caf\xc3\xa9 two.xm", "", "last"};
const std::vector<std::string> kDown = {"/music/one.mp3", "", "last", "/music/caf\xc3\xa9 two.xm"};

// Built from kPlaylistRows, which is defined earlier in the same source file and is therefore
// initialised before this table. Open from the menu starts in no folder even though prepare() set
// one.
const KeyCase kShortcutCases[] = {
    {"CtrlN_New", Qt::Key_N, Qt::ControlModifier, false, {}, {}, {}, false},
    {"CtrlO_OpenMenuForm",
     Qt::Key_O,
     Qt::ControlModifier,
     false,
     kPlaylistRows,
     {FileDialogKind::Open},
     {""},
     false},
    {"CtrlS_Save", Qt::Key_S, Qt::ControlModifier, false, kPlaylistRows, {}, {}, true},
    {"F12_SaveAs",
     Qt::Key_F12,
     Qt::NoModifier,
     false,
     kPlaylistRows,
     {FileDialogKind::Save},
     {""},
     false},
    {"CtrlE_Exit", Qt::Key_E, Qt::ControlModifier, true, kPlaylistRows, {}, {}, false},
};

// Compares each part of the outcome, including the parts a command should leave alone, so a key
// that triggers a second command is caught.
void expectOutcome(const KeyCase& c, const Outcome& o) {
    EXPECT_EQ(o.closed, c.closes);
    EXPECT_EQ(o.rows, c.rows);
    EXPECT_EQ(o.dialogs, c.dialogs);
    EXPECT_EQ(o.dialogFolders, c.dialogFolders);
    // After a save "last" has the line end it lacked when loaded. Without a save the text put
    // there by prepare() must still be in the file.
    if (c.writesFile)
        EXPECT_EQ(o.fileBytes, "/music/one.mp3\r\n\r\n/music/caf\xc3\xa9 two.xm\r\nlast\r\n");
    else
        EXPECT_EQ(o.fileBytes, "changed on disk\r\n");
}

// Where the key is pressed. The last value is a control in the wizard that asks to have key
// combinations for itself.
enum class Where { MainWindow, AboutWindow, Wizard, WizardControlClaimingKeys };

struct WhereCase : testsupport::TableRow {
    Where where;
};

// The same key is expected to have the same effect wherever it is pressed, so the outcome is
// stated once per key and not per window.
class Shortcut : public Keys,
                 public ::testing::WithParamInterface<std::tuple<KeyCase, WhereCase>> {};

// The shortcuts belong to the main window's menu, yet they must also work while another window of
// the program is active.
TEST_P(Shortcut, ActsInEveryWindowOfTheProgram) {
    const auto& [c, place] = GetParam();
    const Where where = place.where;
    prepare();
    QWidget* target = form->hiddenList();
    if (where == Where::AboutWindow) {
        activate(about.get());
        target = about.get();
    } else if (where == Where::Wizard) {
        activate(wizard.get());
        target = wizard.get();
    } else if (where == Where::WizardControlClaimingKeys) {
        // As a line edit under X11 key bindings claims Ctrl+E (end of line) for itself.
        class ClaimsEveryKey : public QWidget {
        public:
            using QWidget::QWidget;

        protected:
            // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it
            // normally means that the key is delivered to the widget and the shortcut stays quiet,
            // which is the situation the program has to get past.
            bool event(QEvent* event) override {
                if (event->type() == QEvent::ShortcutOverride)
                    event->accept();
                return QWidget::event(event);
            }
        };
        // The wizard is the parent and therefore owns the control, so nothing has to delete it
        // here.
        target = new ClaimsEveryKey(wizard.get());
        target->setFocusPolicy(Qt::StrongFocus);
        target->show();
        activate(wizard.get());
        // Done after the wizard has become active, so that the control is the one holding the
        // focus when the key arrives.
        target->setFocus();
    }
    QTest::keyClick(target, static_cast<Qt::Key>(c.key), c.modifiers);
    expectOutcome(c, observe());
}

// Five shortcuts in four places make twenty tests.
INSTANTIATE_TEST_SUITE_P(
    Menu, Shortcut,
    ::testing::Combine(::testing::ValuesIn(kShortcutCases),
                       ::testing::Values(WhereCase{"Main", Where::MainWindow},
                                         WhereCase{"About", Where::AboutWindow},
                                         WhereCase{"Wizard", Where::Wizard},
                                         WhereCase{"WizardControlClaimingKeys",
                                                   Where::WizardControlClaimingKeys})),
    testsupport::RowName());

// Shortcuts that reach across windows must still stop at a modal dialog, or Ctrl+E could close the
// program underneath an open question.
TEST_F(Keys, ShortcutsWaitWhileAModalDialogIsOpen) {
    prepare();
    QDialog modal(form.get());
    modal.setWindowModality(Qt::ApplicationModal);
    activate(&modal);
    // Tries the dialog itself and the blocked main window, since a key sent to either could find
    // its way to the commands.
    for (QWidget* target :
         {static_cast<QWidget*>(&modal), static_cast<QWidget*>(form->hiddenList())}) {
        QTest::keyClick(target, Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(windowtest::rows(*form), kPlaylistRows);

    modal.close();
    activate(form.get());
    // The same key works once the dialog is gone, which shows that the dialog was what held it
    // back and not a broken shortcut.
    QTest::keyClick(form->hiddenList(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
}

// Takes the same kind of case as the shortcuts, but the keys are the letters marked in the tool
// buttons' captions.
class AltKey : public Keys, public ::testing::WithParamInterface<KeyCase> {};

// Several letters are marked twice, once on a button and once in the menu bar. The button has to
// win and the menu must stay closed.
TEST_P(AltKey, ClicksTheToolButtonBeforeTheMenuBar) {
    const KeyCase& c = GetParam();
    prepare();
    QTest::keyClick(form->hiddenList(), static_cast<Qt::Key>(c.key), c.modifiers);
    expectOutcome(c, observe());
    // Alt+E could mean the "&Edit" menu or the "&Exit" button; an open menu would show that the
    // wrong one answered.
    EXPECT_FALSE(form->editMenu()->isVisible());
    EXPECT_FALSE(about->isVisible()); // Alt+A is "&Add", never "&About"
}

// Open and Add start in their remembered folders here, unlike Ctrl+O above, which proves that the
// toolbar's form ran. Remove, Up and Down act on row 2, the row selected by prepare().
INSTANTIATE_TEST_SUITE_P(
    ToolBar, AltKey,
    ::testing::Values(
        KeyCase{"AltN_New", Qt::Key_N, Qt::AltModifier, false, {}, {}, {}, false},
        KeyCase{"AltO_OpenToolbarForm",
                Qt::Key_O,
                Qt::AltModifier,
                false,
                kPlaylistRows,
                {FileDialogKind::Open},
                {"/open/dir/"},
                false},
        KeyCase{"AltS_Save", Qt::Key_S, Qt::AltModifier, false, kPlaylistRows, {}, {}, true},
        KeyCase{"AltA_AddToolbarForm",
                Qt::Key_A,
                Qt::AltModifier,
                false,
                kPlaylistRows,
                {FileDialogKind::Open},
                {"/add/dir/"},
                false},
        KeyCase{"AltR_Remove", Qt::Key_R, Qt::AltModifier, false, kRemoved, {}, {}, false},
        KeyCase{"AltU_Up", Qt::Key_U, Qt::AltModifier, false, kUp, {}, {}, false},
        KeyCase{"AltD_Down", Qt::Key_D, Qt::AltModifier, false, kDown, {}, {}, false},
        KeyCase{"AltE_Exit", Qt::Key_E, Qt::AltModifier, true, kPlaylistRows, {}, {}, false}),
    testsupport::RowName());

// No tool button has F or H marked in its caption, so these two letters are free for the menu bar.
TEST_F(Keys, AltFAndAltHOpenTheirMenus) {
    start();
    for (QMenu* menu : {form->fileMenu(), form->helpMenu()}) {
        QTest::keyClick(form->hiddenList(), menu == form->fileMenu() ? Qt::Key_F : Qt::Key_H,
                        Qt::AltModifier);
        EXPECT_TRUE(menu->isVisible());
        // An open menu takes the keyboard, so it is closed and the window activated again before
        // the next key is sent.
        menu->close();
        activate(form.get());
    }
}

// Where the focus is when Delete is pressed, and with which modifier keys.
struct FocusCase : testsupport::TableRow {
    bool inListView;
};
struct ModifierCase : testsupport::TableRow {
    Qt::KeyboardModifiers modifiers;
};

// Combines the place of the focus with the modifier held down, because Delete has to work the same
// for each pairing.
class DeleteKey : public Keys,
                  public ::testing::WithParamInterface<std::tuple<FocusCase, ModifierCase>> {};

TEST_P(DeleteKey, RemovesTheSelectedRows) {
    const bool inListView = std::get<0>(GetParam()).inListView;
    const Qt::KeyboardModifiers modifiers = std::get<1>(GetParam()).modifiers;
    // Leaves row 2 selected, which is the one row that kRemoved lacks.
    prepare();
    // Right after start-up the focus is in the hidden list, which the user never sees.
    ASSERT_EQ(QApplication::focusWidget(), form->hiddenList());
    QWidget* target = form->hiddenList();
    if (inListView) {
        // Reaches the list view by Tab, as a user would, instead of setting the focus directly.
        QTest::keyClick(form->hiddenList(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form->playlistView());
        target = form->playlistView();
    }
    QTest::keyClick(target, Qt::Key_Delete, modifiers);
    EXPECT_EQ(windowtest::rows(*form), kRemoved);
    // Nothing selected now: Delete removes nothing.
    QTest::keyClick(target, Qt::Key_Delete, modifiers);
    // Removing must not select a neighbouring row, or holding down Delete would empty the list.
    EXPECT_EQ(windowtest::rows(*form), kRemoved);
}

// Two places and four modifiers make eight tests.
INSTANTIATE_TEST_SUITE_P(
    Controls, DeleteKey,
    ::testing::Combine(::testing::Values(FocusCase{"HiddenList", false},
                                         FocusCase{"ListView", true}),
                       ::testing::Values(ModifierCase{"Plain", Qt::NoModifier},
                                         ModifierCase{"Shift", Qt::ShiftModifier},
                                         ModifierCase{"Ctrl", Qt::ControlModifier},
                                         ModifierCase{"Alt", Qt::AltModifier})),
    testsupport::RowName());

// The two lists are the whole tab order: a second Tab comes back to the start and does not stop at
// a button.
TEST_F(Keys, TabMovesBetweenTheHiddenListAndTheListView) {
    start();
    ASSERT_EQ(QApplication::focusWidget(), form->hiddenList());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->playlistView());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->hiddenList());
}

// --- Commands that show another window, and Exit -------------------------------------------

TEST_F(MainWindow, ShowingCommandsBringUpTheirWindowsModeless) {
    start();
    // The captures are by reference; that is fine because the commands run inside this test, while
    // the fixture's windows still exist.
    const std::vector<std::pair<std::function<void()>, QWidget*>> commands = {
        {[&] { windowtest::choose(*form, MenuItem::ExportHtml); }, wizard.get()},
        {[&] { windowtest::choose(*form, MenuItem::About); }, about.get()},
        {[&] { windowtest::click(*form, ToolbarCommand::About); }, about.get()},
    };
    for (const auto& [command, window] : commands) {
        // Both windows are hidden before each command, so the one found visible was brought up by
        // that command and not by the previous one.
        about->hide();
        wizard->hide();
        command();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isModal());
        // Checks the application as a whole, since a modal window other than the expected one
        // would also block the main window.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// Closing asks nothing, even with changes that were not saved, and writes the settings on the way
// out.
TEST_F(MainWindow, EveryWayOfClosingEndsAtOnceAndWritesTheSettings) {
    const std::vector<std::function<void(editor::MainWindow&)>> ways = {
        [](editor::MainWindow& f) { windowtest::choose(f, MenuItem::Exit); },
        [](editor::MainWindow& f) { windowtest::click(f, ToolbarCommand::Exit); },
        [](editor::MainWindow& f) { f.close(); }, // the title bar's button, Alt+F4
    };
    for (const auto& close : ways) {
        // Removed on each pass, so that the file found at the end was written by this way of
        // closing and not left by the one before.
        std::filesystem::remove(config());
        startWithPlaylist();
        // Appended behind the loaded file, so there is an unsaved change that might have led to a
        // question.
        form->document().playlist.append("unsaved");
        close(*form);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(messageBoxSeam().requests().empty());
        // Both keys are written even when empty. Loading at start-up does not set a folder to
        // remember, so Open has no value.
        EXPECT_EQ(readBytes(config()), "[Dialogs]\r\nOpen=\r\nAdd=\r\n");
    }
}

// --- Mouse ----------------------------------------------------------------------------------

class Mouse : public MainWindow {
protected:
    // The pointer moving over a control: the move reaches the control under it, with no button.
    static void moveOver(QWidget* widget, QPoint at) {
        // Carries the position twice, relative to the widget and on the screen, since handlers may
        // read either one.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent() returns after the event has been handled, so the status text can be read on
        // the next line. The real pointer is not moved.
        QApplication::sendEvent(widget, &move);
    }
    // In the viewport's coordinates, which is what visualRect() yields and what rightClick()
    // passes on.
    QPoint rowCentre(int row) const {
        return form->playlistView()
            ->visualRect(form->playlistView()->model()->index(row, 0))
            .center();
    }
    // Sends press and release to the viewport, because in a scrolling view that is the widget
    // which receives the mouse, not the frame around it.
    void rightClick(QPoint at) {
        QTest::mousePress(form->playlistView()->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(form->playlistView()->viewport(), Qt::RightButton, {}, at);
    }
    // A popup left open would go on taking mouse and keyboard input, so it is closed even when a
    // check has failed.
    void TearDown() override { form->playlistPopup()->close(); }
};

TEST_F(Mouse, RightClickOnEmptyListOpensNoPopup) {
    start();
    rightClick(QPoint(40, 40));
    EXPECT_FALSE(form->playlistPopup()->isVisible());
}

// Ends by choosing an item, which shows that the row selected by the click is the one the popup's
// command acts on.
TEST_F(Mouse, RightClickOnARowSelectsItAndOpensThePopup) {
    startWithPlaylist();
    rightClick(rowCentre(2));
    EXPECT_EQ(windowtest::selectedRows(*form), std::vector<int>{2});
    // Without the popup the command that follows would prove nothing, so the test stops here.
    ASSERT_TRUE(form->playlistPopup()->isVisible());
    windowtest::choose(*form, MenuItem::PopupRemoveItems);
    EXPECT_EQ(windowtest::rows(*form), kRemoved);
}

TEST_F(Mouse, RightClickBelowTheRowsWithNothingSelectedOpensNoPopup) {
    startWithPlaylist();
    // Five pixels above the lower edge, well below the four rows of the loaded playlist.
    rightClick(QPoint(40, form->playlistView()->viewport()->height() - 5));
    EXPECT_TRUE(windowtest::selectedRows(*form).empty());
    EXPECT_FALSE(form->playlistPopup()->isVisible());
}

// A row is selected on purpose: without a selection the popup would stay closed anyway and the
// test would prove nothing.
TEST_F(Mouse, KeyboardAndLeftButtonNeverOpenThePopup) {
    startWithPlaylist();
    windowtest::selectRows(*form, {1});
    form->playlistView()->setFocus();
    QTest::keyClick(form->playlistView(), Qt::Key_Menu);
    QTest::keyClick(form->playlistView(), Qt::Key_F10, Qt::ShiftModifier);
    // Sent directly as well, in case the key presses above are not turned into a context menu
    // event on the system in use.
    QContextMenuEvent keyboardMenu(QContextMenuEvent::Keyboard, QPoint(10, 10),
                                   form->playlistView()->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(form->playlistView()->viewport(), &keyboardMenu);
    QTest::mouseClick(form->playlistView()->viewport(), Qt::LeftButton, {}, rowCentre(0));
    EXPECT_FALSE(form->playlistPopup()->isVisible());
}

struct MoveCase : testsupport::TableRow {
    // A function instead of a pointer, because the table is built before a window exists; the test
    // calls it with its own window.
    std::function<QWidget*(editor::MainWindow&)> over;
    std::string status; // "*" keeps the previous text
};

class StatusText : public Mouse, public ::testing::WithParamInterface<MoveCase> {};

// Starts from a known text, so that a control which empties the status can be told from one which
// leaves it alone.
TEST_P(StatusText, FollowsThePointer) {
    startWithPlaylist();
    moveOver(form->toolbarButton(ToolbarCommand::Save), QPoint(20, 20));
    ASSERT_EQ(form->statusLabel()->text(), QStringLiteral("Save Playlist"));
    QWidget* over = GetParam().over(*form);
    // Aims at the middle of the widget, away from edges that may belong to a neighbour.
    moveOver(over, QPoint(over->width() / 2, over->height() / 2));
    // For "*" the text set by the Save button has to remain; an empty string means that the status
    // must be cleared.
    const std::string expected = GetParam().status == "*" ? "Save Playlist" : GetParam().status;
    EXPECT_EQ(form->statusLabel()->text().toStdString(), expected);
}

// These texts are separate from the tool tips: Add says "Add Items" here but "Add Item" in its
// tip, and New has a status text without a tip. The menu bar and the status bar leave the last
// text standing, while the lists and gaps clear it.
INSTANTIATE_TEST_SUITE_P(
    Moves, StatusText,
    ::testing::Values(
        MoveCase{"New", [](auto& f) { return f.toolbarButton(ToolbarCommand::New); },
                 "New Playlist"},
        MoveCase{"Open", [](auto& f) { return f.toolbarButton(ToolbarCommand::Open); },
                 "Open Playlist"},
        MoveCase{"Add", [](auto& f) { return f.toolbarButton(ToolbarCommand::Add); }, "Add Items"},
        MoveCase{"Remove", [](auto& f) { return f.toolbarButton(ToolbarCommand::Remove); },
                 "Remove Items"},
        MoveCase{"Up", [](auto& f) { return f.toolbarButton(ToolbarCommand::MoveUp); }, "Move Up"},
        MoveCase{"Down", [](auto& f) { return f.toolbarButton(ToolbarCommand::MoveDown); },
                 "Move Down"},
        MoveCase{"About", [](auto& f) { return f.toolbarButton(ToolbarCommand::About); },
                 "About Morvane"},
        MoveCase{"Exit", [](auto& f) { return f.toolbarButton(ToolbarCommand::Exit); }, "Exit"},
        MoveCase{"Separator", [](auto& f) { return f.toolbar()->gaps()[1]; }, ""},
        MoveCase{"FirstGap", [](auto& f) { return f.toolbar()->gaps()[0]; }, ""},
        MoveCase{"List", [](auto& f) { return f.playlistView()->viewport(); }, ""},
        MoveCase{"ListHeader", [](auto& f) { return f.playlistView()->horizontalHeader(); }, ""},
        MoveCase{"HiddenList", [](auto& f) { return f.hiddenList()->viewport(); }, ""},
        MoveCase{"StatusBar", [](auto& f) { return f.statusBar(); }, "*"},
        MoveCase{"MenuBar", [](auto& f) { return f.menuBar(); }, "*"}),
    testsupport::RowName());

TEST_F(Mouse, ToolbarOutsideItsButtonsEmptiesTheStatus) {
    start();
    moveOver(form->toolbarButton(ToolbarCommand::Save), QPoint(20, 20));
    ASSERT_EQ(form->statusLabel()->text(), QStringLiteral("Save Playlist"));
    // The toolbar is 54 pixels high and its buttons 52, so y = 53 is the toolbar's last row of
    // pixels. At x = 100 the Open button lies above it, since that button spans 61 to 113.
    moveOver(form->toolbar(), QPoint(100, 53)); // the toolbar's own strip under a button
    EXPECT_EQ(form->statusLabel()->text(), QString());
}

// --- config.ini -------------------------------------------------------------------------------

TEST_F(MainWindow, FoldersAreReadAtCreationAndWrittenAtCloseKeepingEverythingElse) {
    // Looks for the right value among near misses: the Open in [Other] must be ignored, while
    // "[dialogs]" and "OPEN" must be found despite their case. The blanks and quotes around the
    // old folder are not part of its value.
    const std::string before = "; kept\r\n[Other]\r\nOpen=elsewhere\r\n[dialogs]\r\n"
                               "html=/html/dir/\r\nOPEN = \"/old open/\" \r\nExtra=1\n";
    writeBytes(config(), before);
    // The settings are read while the window is created, and the fixture's window was created
    // before this file existed, so a new one is needed.
    form = std::make_unique<editor::MainWindow>(); // created with the file in place
    EXPECT_EQ(form->document().openDir, "/old open/");
    EXPECT_EQ(form->document().addDir, "");
    start();
    // Both folders are changed in the document after loading, so what is found in the file must
    // come from the write at close.
    form->document().openDir = "/new/open/";
    form->document().addDir = "";
    form->close();
    // The line for OPEN is replaced in place and keeps the spelling of its key. Add was missing
    // and is appended at the end of the section. The comment, the other section, the html line and
    // even the bare line feed after Extra=1 stay as they were.
    EXPECT_EQ(readBytes(config()), "; kept\r\n[Other]\r\nOpen=elsewhere\r\n[dialogs]\r\n"
                                   "html=/html/dir/\r\nOPEN=/new/open/\r\nExtra=1\nAdd=\r\n");
}

TEST_F(MainWindow, SettingsLiveBesideTheProgramNotInTheCurrentFolder) {
    testsupport::TempDir cwd;
    // A decoy in the current folder with a value of its own, so that reading the wrong file would
    // show up in openDir.
    writeBytes(cwd.file("config.ini"), "[Dialogs]\r\nOpen=/from/cwd/\r\n");
    const auto previous = std::filesystem::current_path();
    // The current folder belongs to the whole process, so the earlier one is kept and set again
    // before the checks below.
    std::filesystem::current_path(cwd.path());
    form = std::make_unique<editor::MainWindow>();
    EXPECT_EQ(form->document().openDir, "");
    start();
    form->close();
    std::filesystem::current_path(previous);
    // The decoy is unchanged, so the write at close went to the program's folder as well.
    EXPECT_EQ(readBytes(cwd.file("config.ini")), "[Dialogs]\r\nOpen=/from/cwd/\r\n");
    EXPECT_TRUE(testsupport::exists(config()));
}

struct ConfigFaultCase : testsupport::TableRow {
    bool folderInPlace; // else the folder is missing
};

// Covers two reasons why config.ini cannot be written, which must lead to the same message and the
// same end.
class UnwritableConfig : public MainWindow,
                         public ::testing::WithParamInterface<ConfigFaultCase> {};

// Settings that cannot be saved are reported but must not hold the window open, or the user could
// not leave the program.
TEST_P(UnwritableConfig, ClosingShowsTheMessageAndStillEnds) {
    const bool folderInPlace = GetParam().folderInPlace;
    std::string path = config();
    if (folderInPlace) {
        // A folder that bears the name config.ini cannot be opened for writing as a file.
        std::filesystem::create_directory(path);
    } else {
        // Points the program path into a folder that does not exist, before the new window is
        // made, so that its settings belong there.
        platform::testing::setRunningProgramPath(dir.file("missing/Morvane"));
        path = dir.file("missing/config.ini");
    }
    form = std::make_unique<editor::MainWindow>();
    start();
    form->document().addDir = "/add/";
    form->close();
    EXPECT_FALSE(form->isVisible());
    // One message in all, naming the full path, although two folders had to be stored.
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Unable to write to " + path + "."});
    EXPECT_EQ(messageBoxSeam().requests().at(0).caption, "Morvane");
    // Still a folder in one case and still absent in the other: nothing was put in the place of
    // config.ini.
    EXPECT_FALSE(std::filesystem::is_regular_file(path));
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableConfig,
                         ::testing::Values(ConfigFaultCase{"FolderInPlace", true},
                                           ConfigFaultCase{"MissingFolder", false}),
                         testsupport::RowName());

} // namespace
