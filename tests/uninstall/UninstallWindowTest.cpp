/*
 * Drives the uninstall window with clicks, keys and hand-given ticks, and checks what it removes,
 * what it reports and how its display ends. The fixture names the store through MORVANE_REGISTRY;
 * a test writes that file, calls open(), which looks up the paths, and clicks. The click does the
 * whole removal before it returns, and the gauge then counts to 100 on a timer, whatever the
 * removal achieved. Message boxes are read back from messageBoxSeam(), where they add up until it
 * is reset. The last tests check the layout, the window's flags and the artwork.
 */
#include "uninstall/UninstallWindow.h"
#include "HeldLock.h"
#include "Installation.h"
#include "Seams.h"
#include "TableRow.h"

#include "TempDir.h"
#include "platform/AnimationClip.h"
#include "platform/Application.h"
#include "platform/JpegImage.h"
#include "platform/MessageBox.h"
#include "platform/ProgressGauge.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/time.h>

namespace {

using platform::messageBoxSeam;
using testsupport::exists;
using testsupport::readBytes;
using testsupport::writeBytes;
using uninstall_test::inEditVerb;
using uninstall_test::inEntry;
using uninstall_test::kEntry;
using uninstall_test::kShellFolders;
using uninstall_test::Section;
using uninstall_test::storeText;
using uninstall_test::without;

// The uninstall window over an installation, the registry store named by MORVANE_REGISTRY.
class UninstallTest : public testsupport::SeamTest {
protected:
    // The variable has to be set before a window is made, which is why it is done here and not in
    // open().
    void SetUp() override {
        ::setenv("MORVANE_REGISTRY", store().c_str(), 1);
        // The cast is unchecked: the test program must have made a platform::Application. The
        // title set here is the caption that the expected messages end with, as in "... |
        // Uninstall".
        static_cast<platform::Application*>(QCoreApplication::instance())->setTitle("Uninstall");
    }
    void TearDown() override {
        // The window goes while the variable still names its store.
        form.reset();
        ::unsetenv("MORVANE_REGISTRY");
    }

    std::string installed(const char* name) const { return install.installed(name); }
    std::string store() const { return install.store(); }
    // The defaults describe a complete installation. A test passes another ".m3u" default value,
    // or leaves out the ".m3u" or Shell Folders key, to get a store with one thing wrong.
    std::vector<Section> sections(const std::string& m3uDefault = "@=\"m3ufile\"\r\n",
                                  bool withM3u = true, bool withShellFolders = true) const {
        return install.sections(m3uDefault, withM3u, withShellFolders);
    }

    void open() {
        // The window is given the uninstaller's own path, beside which the program file and the
        // setup log lie. A second call replaces the window of the first.
        form = std::make_unique<uninstall::UninstallWindow>(installed("Uninstall"));
        form->show();
        // Waits until the window is on screen, since the tests go on to click in it and ask what
        // is visible. A failed ASSERT_ leaves only open(), not the test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    template <typename Control> Control* control(const char* name) const {
        // Finds a control by object name and type, so a renamed control or one of another class is
        // not found. That is recorded as a failure and null is returned, because ASSERT_ needs a
        // function without a result.
        auto* found = form->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton* uninstallButton() const { return control<QPushButton>("uninstallButton"); }
    QPushButton* exitButton() const { return control<QPushButton>("exitButton"); }
    QLabel* statusLabel() const { return control<QLabel>("statusLabel"); }
    QLabel* successLabel() const { return control<QLabel>("successLabel"); }
    platform::ProgressGauge* gauge() const {
        return control<platform::ProgressGauge>("progressGauge");
    }
    platform::AnimationClip* clip() const { return control<platform::AnimationClip>("deleteClip"); }
    QTimer* timer() const { return control<QTimer>("progressTimer"); }
    const uninstall::InstalledPaths& paths() const { return form->installedPaths(); }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The caption "&Finish" is the sign that the display has ended. A hundred ticks of 10 ms take
    // about one second, so 5000 ms leaves ample room.
    bool waitForFinish() {
        return QTest::qWaitFor(
            [&] { return uninstallButton()->text() == QLatin1String("&Finish"); }, 5000);
    }
    // Compares the whole list in order, so an empty list demands that no box was asked for since
    // the last reset.
    void expectMessages(const std::vector<std::string>& texts) {
        std::vector<std::string> shown;
        for (const auto& box : messageBoxSeam().requests())
            shown.push_back(box.text + " | " + box.caption);
        EXPECT_EQ(shown, texts);
    }
    void expectFiles(bool installedGone) { install.expectFiles(installedGone); }
    // The display's end: the same whatever the removal achieved, but for the success text,
    // which only a run that no failure ended early shows.
    enum class Run { Completed, EndedEarly };
    void expectDone(Run run) {
        EXPECT_EQ(gauge()->value(), 100);
        EXPECT_EQ(statusLabel()->text().toStdString(), "Terminated");
        // While the run is going the label stands at 296; it moves 15 pixels to the right for the
        // shorter text.
        EXPECT_EQ(statusLabel()->x(), 311);
        EXPECT_EQ(successLabel()->isVisible(), run == Run::Completed);
        EXPECT_EQ(successLabel()->text().toStdString(), "Succesfully Uninstalled!");
        EXPECT_TRUE(clip()->isVisible());
        // The clip stays visible but stands still on its first frame.
        EXPECT_FALSE(clip()->isPlaying());
        EXPECT_EQ(clip()->currentFrame(), 1);
        EXPECT_TRUE(uninstallButton()->isEnabled());
        // Exit stays disabled after a run, so the way out is the other button, now "&Finish".
        EXPECT_FALSE(exitButton()->isEnabled());
        EXPECT_FALSE(control<QLabel>("warningLabel")->isVisible());
        EXPECT_FALSE(control<QLabel>("instructionLabel")->isVisible());
        EXPECT_FALSE(control<QFrame>("warningLine")->isVisible());
        // The timer must have stopped itself, otherwise the ticks would go on past 100.
        EXPECT_FALSE(timer()->isActive());
        EXPECT_TRUE(form->isVisible());
    }

    uninstall_test::Installation install;
    // Null until open(). Declared after install, so it is also destroyed before it.
    std::unique_ptr<uninstall::UninstallWindow> form;
};

TEST_F(UninstallTest, RemovesExactlyTheInstalledItemsBeforeTheFirstTick) {
    writeBytes(store(), storeText(sections()));
    open();
    EXPECT_EQ(paths().programFile, installed("Morvane.exe"));
    EXPECT_EQ(paths().setupLog, installed("setup.log"));
    EXPECT_EQ(paths().desktopShortcut, install.file("Desktop/Morvane.lnk"));
    EXPECT_EQ(paths().startMenuShortcut, install.file("Programs/Wendrel/Morvane.lnk"));
    click(uninstallButton());
    // At most 1 and not exactly 0, as one tick may already have come in. With the files gone by
    // now, the removal cannot be spread over the ticks.
    EXPECT_LE(gauge()->value(), 1);
    expectFiles(true);
    EXPECT_TRUE(exists(install.file("Programs/Wendrel")));
    // The expected store drops the entry and the edit verb from the sections that were written and
    // keeps everything else unchanged.
    EXPECT_EQ(readBytes(store()), storeText(without(sections(), [](const std::string& key) {
                  return inEntry(key) || inEditVerb(key);
              })));
    expectMessages({});
    // The running display.
    EXPECT_FALSE(uninstallButton()->isEnabled());
    // Both buttons are off during the display, so a second click can neither start another run nor
    // leave halfway.
    EXPECT_FALSE(exitButton()->isEnabled());
    EXPECT_TRUE(statusLabel()->isVisible());
    EXPECT_TRUE(gauge()->isVisible());
    EXPECT_TRUE(clip()->isPlaying());
    EXPECT_EQ(clip()->frameCount(), 24);
    ASSERT_TRUE(waitForFinish());
    expectDone(Run::Completed);
    // 100 ms is room for ten more ticks at 10 ms each, so a timer left running would show here.
    QTest::qWait(100); // no tick follows the 100th
    expectDone(Run::Completed);
    // The same button now reads "&Finish", and pressing it closes the window instead of running
    // again.
    click(uninstallButton());
    EXPECT_FALSE(form->isVisible());
}

// The keys that press a focused push button, as in any dialog of the system.
struct KeyCase : testsupport::TableRow {
    Qt::Key key;
};

// UninstallTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ButtonKeyTest : public UninstallTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ButtonKeyTest, PressesTheFocusedButton) {
    writeBytes(store(), storeText(sections()));
    open();
    // A control counts as the application's focus widget only in an active window, so the focus
    // checks below need this wait.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(uninstallButton()->hasFocus());
    // One key press has to do what a click does: start the run and remove the files before it
    // returns.
    QTest::keyClick(uninstallButton(), GetParam().key);
    EXPECT_FALSE(uninstallButton()->isEnabled());
    expectFiles(true);
    ASSERT_TRUE(waitForFinish());
    // The button had the focus when it was disabled and has it again as "&Finish".
    ASSERT_EQ(QApplication::focusWidget(), uninstallButton());
    QTest::keyClick(uninstallButton(), GetParam().key);
    EXPECT_FALSE(form->isVisible());

    // The first window closed with its Finish press, so Exit gets a new one. There the focus has
    // to be moved first, since a window starts on the Uninstall button.
    open();
    exitButton()->setFocus();
    QTest::keyClick(exitButton(), GetParam().key);
    EXPECT_FALSE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
                         ::testing::Values(KeyCase{"Return", Qt::Key_Return},
                                           KeyCase{"Enter", Qt::Key_Enter},
                                           KeyCase{"Space", Qt::Key_Space}),
                         testsupport::RowName());

// The window's side of a run that ends early: one box with the error text, then the display runs
// to its end as usual but without the success text.
TEST_F(UninstallTest, ANonStringPlaylistClassEndsTheRunAfterTheValueDeletions) {
    const auto before = sections("@=dword:00000001\r\n");
    writeBytes(store(), storeText(before));
    open();
    click(uninstallButton());
    expectMessages({"Invalid data type for '' | Uninstall"});
    EXPECT_EQ(messageBoxSeam().requests().at(0).icon, platform::MsgIcon::Stop);
    // What was deleted before the failure is not put back: the entry keeps its key and
    // "Publisher", and the rest of the store is as it was.
    auto after = before;
    for (Section& s : after)
        if (s.key == kEntry)
            s.values = "\"Publisher\"=\"Wendrel\"\r\n";
    EXPECT_EQ(readBytes(store()), storeText(after));
    expectFiles(false);
    ASSERT_TRUE(waitForFinish());
    expectDone(Run::EndedEarly);
}

// The last two leave something at the path that still does not count as the program file: a
// folder, and a file whose time stamp is zero.
enum class Missing { ProgramFile, SetupLog, Both, ProgramFileIsFolder, ProgramFileFrom1970 };

struct MissingCase : testsupport::TableRow {
    Missing missing;
};

class RequiredFileTest : public UninstallTest, public ::testing::WithParamInterface<MissingCase> {};

// Either file missing stops the run before its first step, with one message even when both are
// gone. Store, shortcuts and whatever the row left in place must survive, and the window closes
// without any display.
TEST_P(RequiredFileTest, SaysSoAndEndsWithNothingChanged) {
    const std::string text = storeText(sections());
    writeBytes(store(), text);
    switch (GetParam().missing) {
    case Missing::ProgramFile:
        std::filesystem::remove(installed("Morvane.exe"));
        break;
    case Missing::SetupLog:
        std::filesystem::remove(installed("setup.log"));
        break;
    case Missing::Both:
        std::filesystem::remove(installed("Morvane.exe"));
        std::filesystem::remove(installed("setup.log"));
        break;
    case Missing::ProgramFileIsFolder:
        std::filesystem::remove(installed("Morvane.exe"));
        std::filesystem::create_directory(installed("Morvane.exe"));
        break;
    case Missing::ProgramFileFrom1970: {
        // Access and modification time are both set to zero seconds, the start of 1970.
        const timeval epoch[2] = {{0, 0}, {0, 0}};
        ASSERT_EQ(::utimes(installed("Morvane.exe").c_str(), epoch), 0);
        break;
    }
    }
    open();
    click(uninstallButton());
    // This box has the caption "Error", not the application's title as the other reports have.
    expectMessages({"Can't find a file | Error"});
    EXPECT_EQ(messageBoxSeam().requests().at(0).icon, platform::MsgIcon::Stop);
    EXPECT_EQ(messageBoxSeam().requests().at(0).buttons, platform::MsgButtons::Ok);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(readBytes(store()), text);
    for (const char* name : {"Desktop/Morvane.lnk", "Programs/Wendrel/Morvane.lnk"})
        EXPECT_TRUE(exists(install.file(name))) << name;
    // The log must still be there unless the row itself removed it: expected false for SetupLog
    // and Both, true for the other three.
    EXPECT_EQ(exists(installed("setup.log")),
              GetParam().missing != Missing::SetupLog && GetParam().missing != Missing::Both);
}

INSTANTIATE_TEST_SUITE_P(
    Installation, RequiredFileTest,
    ::testing::Values(MissingCase{"ProgramFile", Missing::ProgramFile},
                      MissingCase{"SetupLog", Missing::SetupLog},
                      MissingCase{"Both", Missing::Both},
                      MissingCase{"ProgramFileIsFolder", Missing::ProgramFileIsFolder},
                      MissingCase{"ProgramFileFrom1970", Missing::ProgramFileFrom1970}),
    testsupport::RowName());

TEST_F(UninstallTest, AnAbsentFolderValueNamesNoShortcut) {
    // The new values replace the whole Shell Folders section, so "Desktop" is missing altogether
    // and "Programs" is an expandable string.
    auto edited = sections();
    for (Section& s : edited)
        if (s.key == kShellFolders)
            s.values = "\"Programs\"=hex(2):" // expandable, taken as it stands
                       "25,55,53,45,52,25,00\r\n";
    writeBytes(store(), storeText(edited));
    open();
    // No folder gives no path at all, rather than "/Morvane.lnk" at the root of the file system.
    EXPECT_EQ(paths().desktopShortcut, "");
    // The variable is not expanded: the value is taken literally and "/Wendrel/Morvane.lnk" is put
    // behind it.
    EXPECT_EQ(paths().startMenuShortcut, "%USER%/Wendrel/Morvane.lnk");
    expectMessages({});
}

// The folder lookup creates the key it cannot find, together with its missing parents, and the run
// leaves those empty keys in the store.
TEST_F(UninstallTest, AMissingShellFoldersKeyIsCreatedEmptyAndKept) {
    const auto before = sections("@=\"m3ufile\"\r\n", true, false);
    writeBytes(store(), storeText(before));
    open();
    EXPECT_EQ(paths().desktopShortcut, "");
    EXPECT_EQ(paths().startMenuShortcut, "");
    click(uninstallButton());
    auto expected =
        without(before, [](const std::string& k) { return inEntry(k) || inEditVerb(k); });
    // The created keys are expected just before the ".m3u" section, because the comparison is by
    // bytes and the order of sections counts.
    auto at = std::find_if(expected.begin(), expected.end(),
                           [](const Section& s) { return s.key == "HKEY_CLASSES_ROOT\\.m3u"; });
    for (const char* k :
         {"HKEY_CURRENT_USER\\Software", "HKEY_CURRENT_USER\\Software\\Microsoft",
          "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows",
          "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion",
          "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer",
          kShellFolders.c_str()})
        at = expected.insert(at, Section{k, ""}) + 1;
    EXPECT_EQ(readBytes(store()), storeText(expected));
}

// "Desktop" holds binary data, and its failure ends the whole lookup: "Programs" is a proper
// string, yet neither shortcut gets a path.
TEST_F(UninstallTest, ANonStringFolderValueIsReportedAndTheWindowStillOpens) {
    auto edited = sections();
    for (Section& s : edited)
        if (s.key == kShellFolders)
            s.values =
                "\"Desktop\"=hex:2f,00\r\n\"Programs\"=\"" + install.file("Programs") + "\"\r\n";
    writeBytes(store(), storeText(edited));
    open();
    expectMessages({"Invalid data type for 'Desktop' | Uninstall"});
    EXPECT_EQ(paths().desktopShortcut, "");
    EXPECT_EQ(paths().startMenuShortcut, "");
    EXPECT_TRUE(form->isVisible());
    click(uninstallButton());
    // Both shortcuts stay because the window knows no path for them. The program file comes from
    // the uninstaller's own path and still goes.
    EXPECT_TRUE(exists(install.file("Desktop/Morvane.lnk")));
    EXPECT_TRUE(exists(install.file("Programs/Wendrel/Morvane.lnk")));
    EXPECT_FALSE(exists(installed("Morvane.exe")));
}

// A store that refuses to be opened is passed over without a message and the files still go,
// unlike a held lock or a damaged store, which end the run.
TEST_F(UninstallTest, AReadOnlyStoreRefusesEveryOpenAndTheRunStillSucceeds) {
    const std::string text = storeText(sections());
    writeBytes(store(), text);
    // The immutable flag stops writing even for root, which a read-only mode would not. The store
    // has to be written before it is set.
    testsupport::Immutable lock(store());
    if (!lock.ok())
        GTEST_SKIP() << "chattr +i is not available here";
    open();
    // The lookups cannot open the Shell Folders key, so neither names a folder.
    EXPECT_EQ(paths().desktopShortcut, "");
    EXPECT_EQ(paths().startMenuShortcut, "");
    click(uninstallButton());
    EXPECT_EQ(readBytes(store()), text);
    EXPECT_FALSE(exists(installed("Morvane.exe")));
    EXPECT_FALSE(exists(installed("setup.log")));
    expectMessages({});
    ASSERT_TRUE(waitForFinish());
    expectDone(Run::Completed);
}

// The damage is reported twice, once by the lookup when the window opens and again by the run,
// which then removes nothing.
TEST_F(UninstallTest, ADamagedStoreIsReportedAndNothingIsRemoved) {
    const std::string text = storeText(sections()) + "[HKEY_USERS\\x]\r\n";
    writeBytes(store(), text);
    open();
    // The bad line is already part of the text here, so the count of line ends is its number
    // without adding one. The box shows the error text with a full stop added.
    const std::string report = "Registry file " + store() + ", line " +
                               std::to_string(std::count(text.begin(), text.end(), '\n')) +
                               ": unknown root key. | Uninstall";
    expectMessages({report});
    // Clears the report from opening, so that the next check sees just the one from the click.
    messageBoxSeam().reset();
    click(uninstallButton());
    expectMessages({report});
    EXPECT_EQ(readBytes(store()), text);
    EXPECT_TRUE(exists(installed("Morvane.exe")));
    EXPECT_TRUE(exists(installed("setup.log")));
    ASSERT_TRUE(waitForFinish());
    expectDone(Run::EndedEarly);
}

// Counts the paint events of a control until the first message box is asked for.
class PaintsBeforeTheBox : public QObject {
public:
    explicit PaintsBeforeTheBox(QWidget* control) { control->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Paints that come after the box was asked for do not count, as they say nothing about the
        // time spent waiting.
        if (event->type() == QEvent::Paint && messageBoxSeam().requests().empty())
            ++count;
        // False lets the event go on to the control, which paints as usual.
        return false;
    }
};

// The same for any control of the uninstall window, also one made before it was shown.
class PaintsOfTheWindowBeforeTheBox : public QObject {
public:
    // The window does not exist yet when the count begins, so the filter sits on the application,
    // which sees the events of every object.
    PaintsOfTheWindowBeforeTheBox() { qApp->installEventFilter(this); }
    ~PaintsOfTheWindowBeforeTheBox() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Watched objects need not be widgets; for those the cast gives null, which the condition
        // checks before it asks for the window.
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && messageBoxSeam().requests().empty() && widget &&
            qobject_cast<uninstall::UninstallWindow*>(widget->window()))
            ++count;
        return false;
    }
};

TEST_F(UninstallTest, AHeldRegistryLockIsWaitedForWhileTheWindowPaintsThenReported) {
    const std::string text = storeText(sections());
    writeBytes(store(), text);
    open();
    // Taken after open(), so the folder lookup is already done and the lock meets only the run.
    testsupport::HeldLock other(store() + ".lock");
    ASSERT_TRUE(other.ok());
    PaintsBeforeTheBox paints(clip());
    click(uninstallButton());
    expectMessages({"The registry file " + store() + " is in use by another program. | Uninstall"});
    // One paint could come from the clip merely being shown; more than one means that events were
    // handled during the wait.
    EXPECT_GT(paints.count, 1);     // the clip went on playing while the run waited
    EXPECT_LE(gauge()->value(), 1); // the display follows the removal
    EXPECT_EQ(readBytes(store()), text);
    expectFiles(false);
    ASSERT_TRUE(waitForFinish());
    expectDone(Run::EndedEarly);
}

// Here the lock is met while the window opens. The lookup fails after its wait, is reported, and
// leaves both shortcut paths empty, but the window can still be used.
TEST_F(UninstallTest, AHeldRegistryLockAtStartUpIsReportedAndTheWindowStillAppears) {
    // Without a Shell Folders key, the first folder lookup would create it.
    const std::string text = storeText(sections("@=\"m3ufile\"\r\n", true, false));
    writeBytes(store(), text);
    // The lock and the paint counter both have to be in place before open(), which does the
    // waiting.
    testsupport::HeldLock other(store() + ".lock");
    ASSERT_TRUE(other.ok());
    PaintsOfTheWindowBeforeTheBox paints;
    open();
    EXPECT_TRUE(form->isVisible());
    EXPECT_GT(paints.count, 0); // on screen while the lookup waited
    expectMessages({"The registry file " + store() + " is in use by another program. | Uninstall"});
    EXPECT_EQ(readBytes(store()), text);
    EXPECT_EQ(paths().programFile, installed("Morvane.exe"));
    EXPECT_EQ(paths().desktopShortcut, "");
    EXPECT_EQ(paths().startMenuShortcut, "");
    // Once the other program is done, the run removes what it knows of.
    other.release();
    messageBoxSeam().reset();
    click(uninstallButton());
    expectMessages({});
    EXPECT_FALSE(exists(installed("Morvane.exe")));
    EXPECT_FALSE(exists(installed("setup.log")));
    // The folders are not looked up again after the lock is free, so the shortcuts stay, and the
    // run still counts as completed.
    EXPECT_TRUE(exists(install.file("Desktop/Morvane.lnk")));
    EXPECT_TRUE(exists(install.file("Programs/Wendrel/Morvane.lnk")));
    ASSERT_TRUE(waitForFinish());
    expectDone(Run::Completed);
}

TEST_F(UninstallTest, AClipThatCannotBeOpenedEndsTheRunBeforeAnyRemoval) {
    const std::string text = storeText(sections());
    writeBytes(store(), text);
    open();
    // The clip is opened before the gauge appears, the timer starts or anything is removed, so a
    // missing frame file leaves store and files whole.
    clip()->setClip({QString::fromStdString(install.file("missing.png"))}, 67);
    click(uninstallButton());
    expectMessages({"Cannot open AVI. | Uninstall"});
    EXPECT_FALSE(uninstallButton()->isEnabled());
    EXPECT_FALSE(exitButton()->isEnabled());
    EXPECT_FALSE(gauge()->isVisible());
    EXPECT_FALSE(timer()->isActive());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(readBytes(store()), text);
    expectFiles(false);
}

// Walks the gauge by hand to see the text on both sides of its change: "Removing Files..." still
// at 74, "Removing Data..." from 75 to 99, and the end at 100.
TEST_F(UninstallTest, TheDisplayChangesItsTextAt75AndEndsAt100) {
    writeBytes(store(), storeText(sections()));
    open();
    click(uninstallButton());
    timer()->stop(); // the ticks are given by hand from here
    auto tickTo = [&](int value) {
        // Goes by the gauge's value and not by a number of ticks, since the timer may have ticked
        // once before it was stopped. It relies on onTick() raising the value, or the loop would
        // not end.
        while (gauge()->value() < value)
            form->onTick();
    };
    tickTo(74);
    EXPECT_EQ(statusLabel()->text().toStdString(), "Removing Files...");
    tickTo(75);
    EXPECT_EQ(statusLabel()->text().toStdString(), "Removing Data...");
    tickTo(99);
    EXPECT_EQ(statusLabel()->text().toStdString(), "Removing Data...");
    EXPECT_EQ(statusLabel()->x(), 296);
    EXPECT_FALSE(successLabel()->isVisible());
    EXPECT_EQ(uninstallButton()->text().toStdString(), "&Uninstall");
    EXPECT_FALSE(uninstallButton()->isEnabled());
    // Started again so that expectDone() proves the 100th tick stops the timer; otherwise it would
    // find it stopped from above. No events are handled in between, so the ticks are still the
    // ones given by hand.
    timer()->start();
    tickTo(100);
    EXPECT_EQ(uninstallButton()->text().toStdString(), "&Finish");
    expectDone(Run::Completed);
    QTest::qWait(100);
    expectDone(Run::Completed);
}

TEST_F(UninstallTest, ExitEndsWithNothingRemoved) {
    const std::string text = storeText(sections());
    writeBytes(store(), text);
    open();
    click(exitButton());
    EXPECT_FALSE(form->isVisible());
    expectFiles(false);
    EXPECT_EQ(readBytes(store()), text);
}

// The button's caption decides what a press does, and the comparison heeds letter case:
// "&uninstall" closes the window without a run, just as "&Finish" does.
TEST_F(UninstallTest, AButtonCaptionOtherThanUninstallClosesInstead) {
    const std::string text = storeText(sections());
    writeBytes(store(), text);
    open();
    uninstallButton()->setText(QStringLiteral("&uninstall"));
    click(uninstallButton());
    EXPECT_FALSE(form->isVisible());
    expectFiles(false);
    EXPECT_EQ(readBytes(store()), text);
}

// The window may be closed while the gauge is still counting. The files are gone already, since
// the removal came before the display.
TEST_F(UninstallTest, ACloseRequestDuringTheDisplayIsGranted) {
    writeBytes(store(), storeText(sections()));
    open();
    click(uninstallButton());
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    expectFiles(true);
}

// ---- the window as it is laid out ----

struct Place : testsupport::TableRow {
    const char* control; // its objectName
    QRect geometry;
    bool shown;
    // The empty text skips the check for labels alone; a button's caption is always compared, so a
    // row for a button must give it.
    std::string text; // empty: not checked
};

class LayoutTest : public UninstallTest, public ::testing::WithParamInterface<Place> {};

TEST_P(LayoutTest, PlacesTheControlAsDescribed) {
    writeBytes(store(), storeText(sections()));
    open();
    // The this-> is needed because the new variable hides the fixture's function of the same name.
    QWidget* control = this->control<QWidget>(GetParam().control);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), GetParam().geometry);
    EXPECT_EQ(control->isVisible(), GetParam().shown);
    if (auto* label = qobject_cast<QLabel*>(control); label && !GetParam().text.empty()) {
        EXPECT_EQ(label->text().toStdString(), GetParam().text);
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        EXPECT_EQ(button->text().toStdString(), GetParam().text);
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_EQ(control->font().family().toStdString(), "Verdana");
    EXPECT_EQ(control->font().pixelSize(), 11);
}

// The state straight after opening, before any click. Geometry is x, y, width, height: the clip
// covers y 16 to 76 and so lies over the warning label (16 to 55) and the line at 72, which is why
// those are hidden when it plays. The rows not shown belong to the running display or its end.
INSTANTIATE_TEST_SUITE_P(
    Window, LayoutTest,
    ::testing::Values(
        Place{"SidePicture", "sidePicture", {8, 8, 174, 254}, true, ""},
        Place{"WarningLabel",
              "warningLabel",
              {208, 16, 234, 39},
              true,
              "This will uninstall Morvane 1.6. After the Uninstallation you will not be able "
              "to use Morvane 1.6."},
        Place{"WarningLine", "warningLine", {192, 72, 305, 2}, true, ""},
        Place{"InstructionLabel",
              "instructionLabel",
              {224, 88, 237, 13},
              true,
              "Click on Uninstall to uninstall Morvane 1.6"},
        Place{"DeleteClip", "deleteClip", {192, 16, 304, 60}, false, ""},
        Place{"StatusLabel", "statusLabel", {296, 112, 98, 13}, false, "Removing Files..."},
        Place{"ProgressGauge", "progressGauge", {200, 136, 297, 25}, false, ""},
        Place{
            "SuccessLabel", "successLabel", {280, 192, 134, 13}, false, "Succesfully Uninstalled!"},
        Place{"ButtonLine", "buttonLine", {8, 272, 489, 2}, true, ""},
        Place{"ExitButton", "exitButton", {8, 288, 73, 25}, true, "&Exit"},
        Place{"UninstallButton", "uninstallButton", {424, 288, 73, 25}, true, "&Uninstall"},
        Place{"FolderLookupPlaceholder", "folderLookupPlaceholder", {456, 248, 9, 9}, true, {}}),
    testsupport::RowName());

TEST_F(UninstallTest, TheWindowIsFixedWithoutCloseBoxAndStartsOnUninstall) {
    writeBytes(store(), storeText(sections()));
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "Uninstall Morvane 1.6");
    EXPECT_EQ(form->size(), QSize(503, 319));
    // Equal limits are what keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    // The mask must give zero: a single one of these hints would fail the test.
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint));
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_EQ(QApplication::focusWidget(), uninstallButton());
    EXPECT_EQ(timer()->interval(), 10);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(gauge()->value(), 0);
    EXPECT_EQ(gauge()->minimum(), 0);
    EXPECT_EQ(gauge()->maximum(), 100);
    EXPECT_EQ(gauge()->foreColor(), QColor(0, 0, 128));
    EXPECT_EQ(gauge()->backColor(), QColor(Qt::white));
    // The placeholder is visible, 9 by 9 pixels, but must stay out of the way: Tab does not stop
    // at it and the mouse goes through it.
    EXPECT_FALSE(control<QWidget>("folderLookupPlaceholder")->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(control<QWidget>("folderLookupPlaceholder")
                    ->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(UninstallTest, TheArtworkHasItsSizes) {
    writeBytes(store(), storeText(sections()));
    open();
    platform::JpegInfo info;
    const QImage side = platform::loadJpeg(QStringLiteral(":/uninstall/Side.jpg"), &info);
    EXPECT_EQ(side.size(), QSize(174, 254));
    EXPECT_FALSE(info.progressive);
    EXPECT_EQ(info.components, 3);
    // Lighter in the middle than at the edges.
    EXPECT_GT(qGray(side.pixel(87, 127)), qGray(side.pixel(2, 2)) + 60);
    EXPECT_GT(qBlue(side.pixel(2, 2)), qRed(side.pixel(2, 2)));
    // Comparing two QImages takes their format into account, so the label's pixmap is first
    // converted to RGB888.
    EXPECT_EQ(
        control<QLabel>("sidePicture")->pixmap().toImage().convertToFormat(QImage::Format_RGB888),
        side);
    const QImage icon(QStringLiteral(":/uninstall/Uninstall.png"));
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
    EXPECT_LE(icon.colorCount(), 256);
    // The number is padded to two digits, so 3 gives "03.png" and 24 gives "24.png". These are as
    // many frames as the clip reports during a run.
    for (int i = 1; i <= 24; ++i) {
        const QImage frame(
            QStringLiteral(":/uninstall/deletefile/%1.png").arg(i, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(frame.size(), QSize(272, 60)) << i;
    }
}

} // namespace
