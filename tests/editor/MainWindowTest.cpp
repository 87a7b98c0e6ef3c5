// The main window as a user meets it: start-up load, layout, keys, mouse, settings file.
#include "FormTestSupport.h"
#include "Seams.h"
#include "TableRow.h"
#include "TempDir.h"

#include "editor/MakerLinks.h"
#include "editor/StartupArgument.h"
#include "editor/TForm3.h"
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

const std::string PlaylistBytes = "/music/one.mp3\r\n\r\n/music/caf\xc3\xa9 two.xm\nlast";
const std::vector<std::string> PlaylistRows = {"/music/one.mp3", "", "/music/caf\xc3\xa9 two.xm",
                                               "last"};

std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : messageBoxSeam().requests())
        texts.push_back(box.text);
    return texts;
}

// One run of the editor's windows, with config.ini kept in a folder of the test's own.
class MainWindow : public testsupport::SeamTest {
protected:
    MainWindow() {
        platform::testing::setRunningProgramPath(dir.file("Morvane"));
        form = std::make_unique<editor::TForm1>();
        form3 = std::make_unique<editor::TForm3>(form.get());
        form4 = std::make_unique<html_wizard::HtmlWizard>(
            form->Playlist, html_wizard::WizardSetup{Config(), editor::MakerEmail});
        form->Form3 = form3.get();
        form->Form4 = form4.get();
    }
    ~MainWindow() override {
        form4.reset();
        form3.reset();
        form.reset();
        platform::testing::setRunningProgramPath({});
    }
    // Starts the window as MorvaneMain does, with this start-up argument.
    void Start(std::optional<std::string> argument = std::string()) {
        form->StartupArgument = std::move(argument);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void Activate(QWidget* window) {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    std::string Config() const { return dir.file("config.ini"); }
    std::string PlaylistFile() const { return dir.file("mix.m3u"); }
    void StartWithPlaylist() {
        writeBytes(PlaylistFile(), PlaylistBytes);
        Start(PlaylistFile());
        ASSERT_EQ(formtest::Rows(*form), PlaylistRows);
    }

    testsupport::TempDir dir;
    std::unique_ptr<editor::TForm1> form;
    std::unique_ptr<editor::TForm3> form3;
    std::unique_ptr<html_wizard::HtmlWizard> form4;
};

// --- Start-up load ------------------------------------------------------------------------

struct StartupCase : testsupport::TableRow {
    std::vector<std::string> arguments; // after the program path; "@" stands for the folder
    std::string fileOnDisk;             // created with the playlist's bytes; empty: none
    bool loads;
};

class StartupLoad : public MainWindow, public ::testing::WithParamInterface<StartupCase> {};

std::string Expand(const std::string& text, const std::string& folder) {
    std::string out;
    for (char c : text)
        out += c == '@' ? folder : std::string(1, c);
    return out;
}

TEST_P(StartupLoad, LoadsOnlyAnUnquotedM3uArgument) {
    const StartupCase& c = GetParam();
    std::filesystem::create_directory(dir.file("My Lists"));
    if (!c.fileOnDisk.empty())
        writeBytes(Expand(c.fileOnDisk, dir.path()), PlaylistBytes);
    std::vector<std::string> arguments;
    for (const auto& a : c.arguments)
        arguments.push_back(Expand(a, dir.path()));
    const std::string program = dir.file("Morvane");
    Start(editor::CutStartupArgument(editor::RawCommandLine(program, arguments), program.size()));

    EXPECT_TRUE(messageBoxSeam().requests().empty());
    EXPECT_FALSE(form->StartupArgument.has_value());
    if (c.loads) {
        EXPECT_EQ(formtest::Rows(*form), PlaylistRows);
        EXPECT_EQ(form->Playlist.toVector(), PlaylistRows);
        EXPECT_TRUE(formtest::SelectedRows(*form).empty());
        EXPECT_EQ(form->CurrentFile.PlaylistPath, Expand(c.fileOnDisk, dir.path()));
        EXPECT_EQ(form->CurrentFile.SaveMarker, "");
    } else {
        EXPECT_TRUE(formtest::Rows(*form).empty());
        EXPECT_EQ(form->CurrentFile.PlaylistPath, "");
        EXPECT_EQ(form->CurrentFile.SaveMarker, "Save");
    }
}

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

TEST_F(MainWindow, MissingPlaylistShowsTheCentralMessageAndAnEmptyWindow) {
    const std::string missing = dir.file("gone.m3u");
    Start(missing);
    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    EXPECT_EQ(messageBoxSeam().requests()[0].text, "Cannot open file " + missing + ".");
    EXPECT_EQ(messageBoxSeam().requests()[0].caption, "Morvane");
    EXPECT_EQ(messageBoxSeam().requests()[0].icon, platform::MsgIcon::Stop);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(formtest::Rows(*form).empty());
    EXPECT_EQ(form->CurrentFile.SaveMarker, "Save");

    // Not attempted again, even when the file turns up before a later showing.
    writeBytes(missing, PlaylistBytes);
    form->hide();
    form->show();
    EXPECT_EQ(messageBoxSeam().requests().size(), 1u);
    EXPECT_TRUE(formtest::Rows(*form).empty());
}

// --- The window's look --------------------------------------------------------------------

TEST_F(MainWindow, LayoutFillsTheFixedClientArea) {
    Start();
    const int menu = form->MainMenu1->height();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Morvane 1.6"));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->width(), 509);
    EXPECT_EQ(form->height() - menu, 376);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowIcon().isNull());
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_LE((form->frameGeometry().center() - screen.center()).manhattanLength(), 1);
    EXPECT_EQ(form->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form->font().pointSize(), 8);

    EXPECT_EQ(form->ToolBar1->geometry(), QRect(0, menu, 509, 54));
    EXPECT_EQ(form->statusBar()->geometry(), QRect(0, menu + 376 - 19, 509, 19));
    const QRect list(form->ListView1->mapTo(form.get(), QPoint(0, 0)), form->ListView1->size());
    EXPECT_EQ(list, QRect(0, menu + 54, 509, 376 - 54 - 19));
    // ListBox1 lies wholly under the list view.
    const QRect box(form->ListBox1->mapTo(form.get(), QPoint(0, 0)), form->ListBox1->size());
    EXPECT_TRUE(list.contains(box));
    EXPECT_TRUE(form->ListBox1->isVisible());

    EXPECT_EQ(form->ListView1->model()->columnCount(), 1);
    EXPECT_EQ(form->ListView1->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Filename"));
    EXPECT_EQ(form->ListView1->header()->sectionSize(0), 480);
    EXPECT_EQ(form->ListView1->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(form->ListView1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(form->ListView1->uniformRowHeights());
    EXPECT_EQ(form->ListView1->font().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(form->ListView1->font().pointSize(), 8);
    EXPECT_EQ(form->StatusBar1->text(), QString());
}

struct ButtonCase {
    const char* caption;
    const char* toolTip;
    int left; // x of the button in the toolbar
};

TEST_F(MainWindow, ToolButtonsAndGapsFillTheToolbarExactly) {
    Start();
    const std::vector<std::pair<QToolButton*, ButtonCase>> buttons = {
        {form->ToolButton2, {"&New", "", 8}},
        {form->ToolButton3, {"&Open", "Open Playlist", 61}},
        {form->ToolButton4, {"&Save", "Save Playlist", 114}},
        {form->ToolButton6, {"&Add", "Add Item", 175}},
        {form->ToolButton7, {"&Remove", "Remove Item", 228}},
        {form->ToolButton9, {"&Up", "Move Up", 289}},
        {form->ToolButton10, {"&Down", "Move Down", 342}},
        {form->ToolButton12, {"&About", "About Morvane", 403}},
        {form->ToolButton13, {"&Exit", "", 456}},
    };
    for (const auto& [b, c] : buttons) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(b->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(c.toolTip));
        EXPECT_EQ(b->size(), QSize(53, 52));
        EXPECT_EQ(b->x(), c.left);
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_FALSE(b->icon().isNull());
        EXPECT_EQ(b->icon().actualSize(QSize(32, 32)), QSize(32, 32));
    }
    const std::vector<std::pair<QWidget*, int>> gaps = {{form->ToolButton1, 0},
                                                        {form->ToolButton5, 167},
                                                        {form->ToolButton8, 281},
                                                        {form->ToolButton11, 395}};
    for (const auto& [gap, left] : gaps) {
        EXPECT_EQ(gap->x(), left);
        EXPECT_EQ(gap->width(), 8);
    }
    EXPECT_EQ(form->ToolButton13->geometry().right() + 1, 509);
}

struct MenuLine {
    std::string caption; // "-" for a separator
    std::string shortcut;
};

std::vector<MenuLine> Lines(const QMenu* menu) {
    std::vector<MenuLine> lines;
    for (const QAction* a : menu->actions())
        lines.push_back({a->isSeparator() ? "-" : a->text().toStdString(),
                         a->shortcut().toString().toStdString()});
    return lines;
}

bool operator==(const MenuLine& a, const MenuLine& b) {
    return a.caption == b.caption && a.shortcut == b.shortcut;
}
void PrintTo(const MenuLine& l, std::ostream* os) {
    *os << l.caption << " [" << l.shortcut << "]";
}

TEST_F(MainWindow, MenusHoldEveryItemOfTheTable) {
    std::vector<std::string> bar;
    for (const QAction* a : form->MainMenu1->actions())
        bar.push_back(a->text().toStdString());
    EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Edit", "&Help"}));
    EXPECT_EQ(Lines(form->mnuFile), (std::vector<MenuLine>{{"&New", "Ctrl+N"},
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
    EXPECT_EQ(Lines(form->ExportTo1),
              (std::vector<MenuLine>{{"&HTML File", ""}, {"&Text File", ""}, {"&Any File", ""}}));
    EXPECT_EQ(Lines(form->Edit1), (std::vector<MenuLine>{{"&Add Items", ""},
                                                         {"&Remove Items", ""},
                                                         {"-", ""},
                                                         {"Move &Up", ""},
                                                         {"Move &Down", ""}}));
    EXPECT_EQ(Lines(form->Help1), (std::vector<MenuLine>{{"&About", ""}}));
    EXPECT_EQ(Lines(form->PopupMenu1),
              (std::vector<MenuLine>{
                  {"Move &Up", ""}, {"Move &Down", ""}, {"-", ""}, {"&Remove Items", ""}}));
}

// --- Keys ---------------------------------------------------------------------------------

// What a command visibly did: a dialog it asked for, the Playlist it left, the window's state.
struct Outcome {
    bool closed = false;
    std::vector<std::string> rows;
    std::vector<FileDialogKind> dialogs;
    std::vector<std::string> dialogFolders;
    std::string fileBytes;
};

class Keys : public MainWindow {
protected:
    // A started window with a loaded playlist, row 2 selected, remembered folders set, and
    // every dialog cancelled.
    void Prepare() {
        StartWithPlaylist();
        form->OpenDir = "/open/dir/";
        form->AddDir = "/add/dir/";
        formtest::SelectRows(*form, {2});
        writeBytes(PlaylistFile(), "changed on disk\r\n");
    }
    Outcome Observe() const {
        Outcome o;
        o.closed = !form->isVisible();
        o.rows = formtest::Rows(*form);
        for (const auto& r : fileDialogSeam().requests()) {
            o.dialogs.push_back(r.kind);
            o.dialogFolders.push_back(r.initialDir);
        }
        o.fileBytes = readBytes(PlaylistFile());
        return o;
    }
};

struct KeyCase : testsupport::TableRow {
    int key;
    Qt::KeyboardModifiers modifiers;
    // What the command does from the prepared state.
    bool closes;
    std::vector<std::string> rows;
    std::vector<FileDialogKind> dialogs;
    std::vector<std::string> dialogFolders;
    bool writesFile;
};

const std::vector<std::string> Removed = {"/music/one.mp3", "", "last"};
const std::vector<std::string> Up = {"/music/one.mp3", "/music/caf\xc3\xa9 two.xm", "", "last"};
const std::vector<std::string> Down = {"/music/one.mp3", "", "last", "/music/caf\xc3\xa9 two.xm"};

const KeyCase ShortcutCases[] = {
    {"CtrlN_New", Qt::Key_N, Qt::ControlModifier, false, {}, {}, {}, false},
    {"CtrlO_OpenMenuForm",
     Qt::Key_O,
     Qt::ControlModifier,
     false,
     PlaylistRows,
     {FileDialogKind::Open},
     {""},
     false},
    {"CtrlS_Save", Qt::Key_S, Qt::ControlModifier, false, PlaylistRows, {}, {}, true},
    {"F12_SaveAs",
     Qt::Key_F12,
     Qt::NoModifier,
     false,
     PlaylistRows,
     {FileDialogKind::Save},
     {""},
     false},
    {"CtrlE_Exit", Qt::Key_E, Qt::ControlModifier, true, PlaylistRows, {}, {}, false},
};

void ExpectOutcome(const KeyCase& c, const Outcome& o) {
    EXPECT_EQ(o.closed, c.closes);
    EXPECT_EQ(o.rows, c.rows);
    EXPECT_EQ(o.dialogs, c.dialogs);
    EXPECT_EQ(o.dialogFolders, c.dialogFolders);
    if (c.writesFile)
        EXPECT_EQ(o.fileBytes, "/music/one.mp3\r\n\r\n/music/caf\xc3\xa9 two.xm\r\nlast\r\n");
    else
        EXPECT_EQ(o.fileBytes, "changed on disk\r\n");
}

enum class Where { MainWindow, AboutWindow, Wizard, WizardControlClaimingKeys };

struct WhereCase : testsupport::TableRow {
    Where where;
};

class Shortcut : public Keys,
                 public ::testing::WithParamInterface<std::tuple<KeyCase, WhereCase>> {};

TEST_P(Shortcut, ActsInEveryWindowOfTheProgram) {
    const auto& [c, place] = GetParam();
    const Where where = place.where;
    Prepare();
    QWidget* target = form->ListBox1;
    if (where == Where::AboutWindow) {
        Activate(form3.get());
        target = form3.get();
    } else if (where == Where::Wizard) {
        Activate(form4.get());
        target = form4.get();
    } else if (where == Where::WizardControlClaimingKeys) {
        // As a line edit under X11 key bindings claims Ctrl+E (end of line) for itself.
        class ClaimsEveryKey : public QWidget {
        public:
            using QWidget::QWidget;

        protected:
            bool event(QEvent* event) override {
                if (event->type() == QEvent::ShortcutOverride)
                    event->accept();
                return QWidget::event(event);
            }
        };
        target = new ClaimsEveryKey(form4.get());
        target->setFocusPolicy(Qt::StrongFocus);
        target->show();
        Activate(form4.get());
        target->setFocus();
    }
    QTest::keyClick(target, static_cast<Qt::Key>(c.key), c.modifiers);
    ExpectOutcome(c, Observe());
}

INSTANTIATE_TEST_SUITE_P(
    Menu, Shortcut,
    ::testing::Combine(::testing::ValuesIn(ShortcutCases),
                       ::testing::Values(WhereCase{"Main", Where::MainWindow},
                                         WhereCase{"About", Where::AboutWindow},
                                         WhereCase{"Wizard", Where::Wizard},
                                         WhereCase{"WizardControlClaimingKeys",
                                                   Where::WizardControlClaimingKeys})),
    testsupport::RowName());

TEST_F(Keys, ShortcutsWaitWhileAModalDialogIsOpen) {
    Prepare();
    QDialog modal(form.get());
    modal.setWindowModality(Qt::ApplicationModal);
    Activate(&modal);
    for (QWidget* target : {static_cast<QWidget*>(&modal), static_cast<QWidget*>(form->ListBox1)}) {
        QTest::keyClick(target, Qt::Key_E, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_N, Qt::ControlModifier);
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(formtest::Rows(*form), PlaylistRows);

    modal.close();
    Activate(form.get());
    QTest::keyClick(form->ListBox1, Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
}

class AltKey : public Keys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AltKey, ClicksTheToolButtonBeforeTheMenuBar) {
    const KeyCase& c = GetParam();
    Prepare();
    QTest::keyClick(form->ListBox1, static_cast<Qt::Key>(c.key), c.modifiers);
    ExpectOutcome(c, Observe());
    EXPECT_FALSE(form->Edit1->isVisible());
    EXPECT_FALSE(form3->isVisible()); // Alt+A is "&Add", never "&About"
}

INSTANTIATE_TEST_SUITE_P(
    ToolBar, AltKey,
    ::testing::Values(
        KeyCase{"AltN_New", Qt::Key_N, Qt::AltModifier, false, {}, {}, {}, false},
        KeyCase{"AltO_OpenToolbarForm",
                Qt::Key_O,
                Qt::AltModifier,
                false,
                PlaylistRows,
                {FileDialogKind::Open},
                {"/open/dir/"},
                false},
        KeyCase{"AltS_Save", Qt::Key_S, Qt::AltModifier, false, PlaylistRows, {}, {}, true},
        KeyCase{"AltA_AddToolbarForm",
                Qt::Key_A,
                Qt::AltModifier,
                false,
                PlaylistRows,
                {FileDialogKind::Open},
                {"/add/dir/"},
                false},
        KeyCase{"AltR_Remove", Qt::Key_R, Qt::AltModifier, false, Removed, {}, {}, false},
        KeyCase{"AltU_Up", Qt::Key_U, Qt::AltModifier, false, Up, {}, {}, false},
        KeyCase{"AltD_Down", Qt::Key_D, Qt::AltModifier, false, Down, {}, {}, false},
        KeyCase{"AltE_Exit", Qt::Key_E, Qt::AltModifier, true, PlaylistRows, {}, {}, false}),
    testsupport::RowName());

TEST_F(Keys, AltFAndAltHOpenTheirMenus) {
    Start();
    for (QMenu* menu : {form->mnuFile, form->Help1}) {
        QTest::keyClick(form->ListBox1, menu == form->mnuFile ? Qt::Key_F : Qt::Key_H,
                        Qt::AltModifier);
        EXPECT_TRUE(menu->isVisible());
        menu->close();
        Activate(form.get());
    }
}

// Where the focus is when Delete is pressed, and with which modifier keys.
struct FocusCase : testsupport::TableRow {
    bool inListView;
};
struct ModifierCase : testsupport::TableRow {
    Qt::KeyboardModifiers modifiers;
};

class DeleteKey : public Keys,
                  public ::testing::WithParamInterface<std::tuple<FocusCase, ModifierCase>> {};

TEST_P(DeleteKey, RemovesTheSelectedRows) {
    const bool inListView = std::get<0>(GetParam()).inListView;
    const Qt::KeyboardModifiers modifiers = std::get<1>(GetParam()).modifiers;
    Prepare();
    // Right after start-up the focus is in ListBox1, which the user never sees.
    ASSERT_EQ(QApplication::focusWidget(), form->ListBox1);
    QWidget* target = form->ListBox1;
    if (inListView) {
        QTest::keyClick(form->ListBox1, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form->ListView1);
        target = form->ListView1;
    }
    QTest::keyClick(target, Qt::Key_Delete, modifiers);
    EXPECT_EQ(formtest::Rows(*form), Removed);
    // Nothing selected now: Delete removes nothing.
    QTest::keyClick(target, Qt::Key_Delete, modifiers);
    EXPECT_EQ(formtest::Rows(*form), Removed);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DeleteKey,
    ::testing::Combine(::testing::Values(FocusCase{"HiddenList", false},
                                         FocusCase{"ListView", true}),
                       ::testing::Values(ModifierCase{"Plain", Qt::NoModifier},
                                         ModifierCase{"Shift", Qt::ShiftModifier},
                                         ModifierCase{"Ctrl", Qt::ControlModifier},
                                         ModifierCase{"Alt", Qt::AltModifier})),
    testsupport::RowName());

TEST_F(Keys, TabMovesBetweenListBox1AndTheListView) {
    Start();
    ASSERT_EQ(QApplication::focusWidget(), form->ListBox1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->ListView1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->ListBox1);
}

// --- Commands that show another window, and Exit -------------------------------------------

TEST_F(MainWindow, ShowingCommandsBringUpTheirWindowsModeless) {
    Start();
    const std::vector<std::pair<std::function<void()>, QWidget*>> commands = {
        {[&] { form->HTMLFile1->trigger(); }, form4.get()},
        {[&] { form->About1->trigger(); }, form3.get()},
        {[&] { form->ToolButton12->click(); }, form3.get()},
    };
    for (const auto& [command, window] : commands) {
        form3->hide();
        form4->hide();
        command();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(MainWindow, EveryWayOfClosingEndsAtOnceAndWritesTheSettings) {
    const std::vector<std::function<void(editor::TForm1&)>> ways = {
        [](editor::TForm1& f) { f.Exit1->trigger(); },
        [](editor::TForm1& f) { f.ToolButton13->click(); },
        [](editor::TForm1& f) { f.close(); }, // the title bar's button, Alt+F4
    };
    for (const auto& close : ways) {
        std::filesystem::remove(Config());
        StartWithPlaylist();
        form->Playlist.append("unsaved");
        close(*form);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(messageBoxSeam().requests().empty());
        EXPECT_EQ(readBytes(Config()), "[Dialogs]\r\nOpen=\r\nAdd=\r\n");
    }
}

// --- Mouse ----------------------------------------------------------------------------------

class Mouse : public MainWindow {
protected:
    // The pointer moving over a control: the move reaches the control under it, with no button.
    static void MoveOver(QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QPoint RowCentre(int row) const {
        return form->ListView1->visualRect(form->ListView1->model()->index(row, 0)).center();
    }
    void RightClick(QPoint at) {
        QTest::mousePress(form->ListView1->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(form->ListView1->viewport(), Qt::RightButton, {}, at);
    }
    void TearDown() override { form->PopupMenu1->close(); }
};

TEST_F(Mouse, RightClickOnEmptyListOpensNoPopup) {
    Start();
    RightClick(QPoint(40, 40));
    EXPECT_FALSE(form->PopupMenu1->isVisible());
}

TEST_F(Mouse, RightClickOnARowSelectsItAndOpensThePopup) {
    StartWithPlaylist();
    RightClick(RowCentre(2));
    EXPECT_EQ(formtest::SelectedRows(*form), std::vector<int>{2});
    ASSERT_TRUE(form->PopupMenu1->isVisible());
    form->RemoveItem2->trigger();
    EXPECT_EQ(formtest::Rows(*form), Removed);
}

TEST_F(Mouse, RightClickBelowTheRowsWithNothingSelectedOpensNoPopup) {
    StartWithPlaylist();
    RightClick(QPoint(40, form->ListView1->viewport()->height() - 5));
    EXPECT_TRUE(formtest::SelectedRows(*form).empty());
    EXPECT_FALSE(form->PopupMenu1->isVisible());
}

TEST_F(Mouse, KeyboardAndLeftButtonNeverOpenThePopup) {
    StartWithPlaylist();
    formtest::SelectRows(*form, {1});
    form->ListView1->setFocus();
    QTest::keyClick(form->ListView1, Qt::Key_Menu);
    QTest::keyClick(form->ListView1, Qt::Key_F10, Qt::ShiftModifier);
    QContextMenuEvent keyboardMenu(QContextMenuEvent::Keyboard, QPoint(10, 10),
                                   form->ListView1->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(form->ListView1->viewport(), &keyboardMenu);
    QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, {}, RowCentre(0));
    EXPECT_FALSE(form->PopupMenu1->isVisible());
}

struct MoveCase : testsupport::TableRow {
    std::function<QWidget*(editor::TForm1&)> over;
    std::string status; // "*" keeps the previous text
};

class StatusText : public Mouse, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(StatusText, FollowsThePointer) {
    StartWithPlaylist();
    MoveOver(form->ToolButton4, QPoint(20, 20));
    ASSERT_EQ(form->StatusBar1->text(), QStringLiteral("Save Playlist"));
    QWidget* over = GetParam().over(*form);
    MoveOver(over, QPoint(over->width() / 2, over->height() / 2));
    const std::string expected = GetParam().status == "*" ? "Save Playlist" : GetParam().status;
    EXPECT_EQ(form->StatusBar1->text().toStdString(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, StatusText,
    ::testing::Values(MoveCase{"New", [](auto& f) { return f.ToolButton2; }, "New Playlist"},
                      MoveCase{"Open", [](auto& f) { return f.ToolButton3; }, "Open Playlist"},
                      MoveCase{"Add", [](auto& f) { return f.ToolButton6; }, "Add Items"},
                      MoveCase{"Remove", [](auto& f) { return f.ToolButton7; }, "Remove Items"},
                      MoveCase{"Up", [](auto& f) { return f.ToolButton9; }, "Move Up"},
                      MoveCase{"Down", [](auto& f) { return f.ToolButton10; }, "Move Down"},
                      MoveCase{"About", [](auto& f) { return f.ToolButton12; }, "About Morvane"},
                      MoveCase{"Exit", [](auto& f) { return f.ToolButton13; }, "Exit"},
                      MoveCase{"Separator", [](auto& f) { return f.ToolButton5; }, ""},
                      MoveCase{"FirstGap", [](auto& f) { return f.ToolButton1; }, ""},
                      MoveCase{"List", [](auto& f) { return f.ListView1->viewport(); }, ""},
                      MoveCase{"ListHeader", [](auto& f) { return f.ListView1->header(); }, ""},
                      MoveCase{"ListBox1", [](auto& f) { return f.ListBox1->viewport(); }, ""},
                      MoveCase{"StatusBar", [](auto& f) { return f.statusBar(); }, "*"},
                      MoveCase{"MenuBar", [](auto& f) { return f.MainMenu1; }, "*"}),
    testsupport::RowName());

TEST_F(Mouse, ToolbarOutsideItsButtonsEmptiesTheStatus) {
    Start();
    MoveOver(form->ToolButton4, QPoint(20, 20));
    ASSERT_EQ(form->StatusBar1->text(), QStringLiteral("Save Playlist"));
    MoveOver(form->ToolBar1, QPoint(100, 53)); // the toolbar's own strip under a button
    EXPECT_EQ(form->StatusBar1->text(), QString());
}

// --- config.ini -------------------------------------------------------------------------------

TEST_F(MainWindow, FoldersAreReadAtCreationAndWrittenAtCloseKeepingEverythingElse) {
    const std::string before = "; kept\r\n[Other]\r\nOpen=elsewhere\r\n[dialogs]\r\n"
                               "html=/html/dir/\r\nOPEN = \"/old open/\" \r\nExtra=1\n";
    writeBytes(Config(), before);
    form = std::make_unique<editor::TForm1>(); // created with the file in place
    EXPECT_EQ(form->OpenDir, "/old open/");
    EXPECT_EQ(form->AddDir, "");
    Start();
    form->OpenDir = "/new/open/";
    form->AddDir = "";
    form->close();
    EXPECT_EQ(readBytes(Config()), "; kept\r\n[Other]\r\nOpen=elsewhere\r\n[dialogs]\r\n"
                                   "html=/html/dir/\r\nOPEN=/new/open/\r\nExtra=1\nAdd=\r\n");
}

TEST_F(MainWindow, SettingsLiveBesideTheProgramNotInTheCurrentFolder) {
    testsupport::TempDir cwd;
    writeBytes(cwd.file("config.ini"), "[Dialogs]\r\nOpen=/from/cwd/\r\n");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(cwd.path());
    form = std::make_unique<editor::TForm1>();
    EXPECT_EQ(form->OpenDir, "");
    Start();
    form->close();
    std::filesystem::current_path(previous);
    EXPECT_EQ(readBytes(cwd.file("config.ini")), "[Dialogs]\r\nOpen=/from/cwd/\r\n");
    EXPECT_TRUE(testsupport::exists(Config()));
}

struct ConfigFaultCase : testsupport::TableRow {
    bool folderInPlace; // else the folder is missing
};

class UnwritableConfig : public MainWindow,
                         public ::testing::WithParamInterface<ConfigFaultCase> {};

TEST_P(UnwritableConfig, ClosingShowsTheMessageAndStillEnds) {
    const bool folderInPlace = GetParam().folderInPlace;
    std::string config = Config();
    if (folderInPlace) {
        std::filesystem::create_directory(config);
    } else {
        platform::testing::setRunningProgramPath(dir.file("missing/Morvane"));
        config = dir.file("missing/config.ini");
    }
    form = std::make_unique<editor::TForm1>();
    Start();
    form->AddDir = "/add/";
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unable to write to " + config + "."});
    EXPECT_EQ(messageBoxSeam().requests().at(0).caption, "Morvane");
    EXPECT_FALSE(std::filesystem::is_regular_file(config));
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableConfig,
                         ::testing::Values(ConfigFaultCase{"FolderInPlace", true},
                                           ConfigFaultCase{"MissingFolder", false}),
                         testsupport::RowName());

} // namespace
