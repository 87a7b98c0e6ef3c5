#include "Seams.h"
#include "TableRow.h"
#include "uninstall/ShellFolders.h"
#include "uninstall/Unit1.h"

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

// One key of the store as its file holds it.
struct Section {
    std::string key;
    std::string values;
};

std::string StoreText(const std::vector<Section>& sections) {
    std::string text = "REGEDIT4\r\n\r\n";
    for (const Section& s : sections)
        text += "[" + s.key + "]\r\n" + s.values + "\r\n";
    return text;
}

std::vector<Section> Without(std::vector<Section> sections,
                             const std::function<bool(const std::string&)>& gone) {
    std::erase_if(sections, [&](const Section& s) { return gone(s.key); });
    return sections;
}

const std::string kEntry =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvane 1.5";
const std::string kShellFolders =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

bool InEntry(const std::string& key) {
    return key.starts_with(kEntry);
}
bool InEditVerb(const std::string& key) {
    return key.find("\\shell\\edit") != std::string::npos &&
           key.find("\\shell\\editor") == std::string::npos;
}

// An installation: the program folder, the user's desktop and Start-menu folders, and a
// registry store with the uninstall entry, the user folders and the playlist file type.
class UninstallTest : public testsupport::SeamTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.file("Morvane"));
        std::filesystem::create_directories(dir.file("Desktop"));
        std::filesystem::create_directories(dir.file("Programs/Wendrel"));
        for (const char* name : {"Morvane.exe", "setup.log", "config.ini", "Uninstall"})
            writeBytes(Installed(name), name);
        for (const char* name : {"Desktop/Morvane.lnk", "Desktop/Other.lnk",
                                 "Programs/Wendrel/Morvane.lnk", "Programs/Wendrel/Help.lnk"})
            writeBytes(dir.file(name), "shortcut");
        ::setenv("MORVANE_REGISTRY", Store().c_str(), 1);
        static_cast<platform::Application*>(QCoreApplication::instance())->setTitle("Uninstall");
    }
    void TearDown() override {
        form.reset();
        ::unsetenv("MORVANE_REGISTRY");
    }

    std::string Installed(const char* name) const { return dir.file("Morvane/") + name; }
    std::string Store() const { return dir.file("registry.reg"); }

    std::vector<Section> Sections(const std::string& m3uDefault = "@=\"m3ufile\"\r\n",
                                  bool withM3u = true, bool withShellFolders = true) const {
        const std::string lm = "HKEY_LOCAL_MACHINE\\SOFTWARE";
        const std::string cu = "HKEY_CURRENT_USER\\Software";
        const std::string shell = "HKEY_CLASSES_ROOT\\m3ufile\\shell";
        std::vector<Section> s = {
            {lm, ""},
            {lm + "\\Microsoft", ""},
            {lm + "\\Microsoft\\Windows", ""},
            {lm + "\\Microsoft\\Windows\\CurrentVersion", ""},
            {lm + "\\Microsoft\\Windows\\CurrentVersion\\Uninstall", ""},
            {kEntry, "\"DisplayName\"=\"Morvane 1.6\"\r\n\"UninstallString\"=\"" +
                         Installed("Uninstall") + "\"\r\n\"Publisher\"=\"Wendrel\"\r\n"},
            {kEntry + "\\Support", "\"Url\"=\"http://example.org\"\r\n"},
            {kEntry + "\\Support\\Deep", "\"Level\"=dword:00000003\r\n"},
            {kEntry + "\\Support\\Deep\\Deeper", ""},
            {kEntry + "\\Files", "\"Count\"=hex:02,00\r\n"},
            {lm + "\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other",
             "\"DisplayName\"=\"Other\"\r\n"},
        };
        if (withShellFolders) {
            for (const char* k :
                 {"", "\\Microsoft", "\\Microsoft\\Windows", "\\Microsoft\\Windows\\CurrentVersion",
                  "\\Microsoft\\Windows\\CurrentVersion\\Explorer"})
                s.push_back({cu + k, ""});
            s.push_back({kShellFolders, "\"Desktop\"=\"" + dir.file("Desktop") +
                                            "\"\r\n\"Programs\"=\"" + dir.file("Programs") +
                                            "\"\r\n"});
        }
        if (withM3u)
            s.push_back({"HKEY_CLASSES_ROOT\\.m3u", m3uDefault + "\"Content Type\"=\"audio\"\r\n"});
        for (Section c : std::vector<Section>{{"HKEY_CLASSES_ROOT\\m3ufile", "@=\"Playlist\"\r\n"},
                                              {shell, ""},
                                              {shell + "\\open", ""},
                                              {shell + "\\open\\command", "@=\"player %1\"\r\n"},
                                              {shell + "\\edit", "@=\"&Edit\"\r\n"},
                                              {shell + "\\edit\\command", "@=\"Morvane.exe\"\r\n"},
                                              {shell + "\\edit\\ddeexec", ""},
                                              {shell + "\\edit\\ddeexec\\topic", ""},
                                              {shell + "\\editor", ""},
                                              {shell + "\\play", ""}})
            s.push_back(c);
        return s;
    }

    void Open() {
        form = std::make_unique<uninstall::TForm1>(Installed("Uninstall"));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    bool WaitForFinish() {
        return QTest::qWaitFor([&] { return form->Button1->text() == QLatin1String("&Finish"); },
                               5000);
    }
    void ExpectMessages(const std::vector<std::string>& texts) {
        std::vector<std::string> shown;
        for (const auto& box : messageBoxSeam().requests())
            shown.push_back(box.text + " | " + box.caption);
        EXPECT_EQ(shown, texts);
    }
    void ExpectFiles(bool installedGone) {
        for (const char* name : {"Morvane/Morvane.exe", "Morvane/setup.log", "Desktop/Morvane.lnk",
                                 "Programs/Wendrel/Morvane.lnk"})
            EXPECT_EQ(exists(dir.file(name)), !installedGone) << name;
        for (const char* name : {"Morvane/config.ini", "Morvane/Uninstall", "Desktop/Other.lnk",
                                 "Programs/Wendrel/Help.lnk"})
            EXPECT_TRUE(exists(dir.file(name))) << name;
    }
    // The display's end, whatever the removal achieved.
    void ExpectDone() {
        EXPECT_EQ(form->Gauge1->value(), 100);
        EXPECT_EQ(form->Label3->text().toStdString(), "Terminated");
        EXPECT_EQ(form->Label3->x(), 311);
        EXPECT_TRUE(form->Label4->isVisible());
        EXPECT_EQ(form->Label4->text().toStdString(), "Succesfully Uninstalled!");
        EXPECT_TRUE(form->Animate1->isVisible());
        EXPECT_FALSE(form->Animate1->isPlaying());
        EXPECT_EQ(form->Animate1->currentFrame(), 1);
        EXPECT_TRUE(form->Button1->isEnabled());
        EXPECT_FALSE(form->Button2->isEnabled());
        EXPECT_FALSE(form->Label1->isVisible());
        EXPECT_FALSE(form->Label2->isVisible());
        EXPECT_FALSE(form->Bevel2->isVisible());
        EXPECT_FALSE(form->Timer1->isActive());
        EXPECT_TRUE(form->isVisible());
    }

    testsupport::TempDir dir;
    std::unique_ptr<uninstall::TForm1> form;
};

TEST_F(UninstallTest, RemovesExactlyTheInstalledItemsBeforeTheFirstTick) {
    writeBytes(Store(), StoreText(Sections()));
    Open();
    EXPECT_EQ(form->Memo1, Installed("Morvane.exe"));
    EXPECT_EQ(form->Memo2, Installed("setup.log"));
    EXPECT_EQ(form->Memo3, dir.file("Desktop/Morvane.lnk"));
    EXPECT_EQ(form->Memo4, dir.file("Programs/Wendrel/Morvane.lnk"));
    Click(form->Button1);
    EXPECT_LE(form->Gauge1->value(), 1);
    ExpectFiles(true);
    EXPECT_TRUE(exists(dir.file("Programs/Wendrel")));
    EXPECT_EQ(readBytes(Store()), StoreText(Without(Sections(), [](const std::string& key) {
                  return InEntry(key) || InEditVerb(key);
              })));
    ExpectMessages({});
    // The running display.
    EXPECT_FALSE(form->Button1->isEnabled());
    EXPECT_FALSE(form->Button2->isEnabled());
    EXPECT_TRUE(form->Label3->isVisible());
    EXPECT_TRUE(form->Gauge1->isVisible());
    EXPECT_TRUE(form->Animate1->isPlaying());
    EXPECT_EQ(form->Animate1->frameCount(), 24);
    ASSERT_TRUE(WaitForFinish());
    ExpectDone();
    QTest::qWait(100); // no tick follows the 100th
    ExpectDone();
    Click(form->Button1);
    EXPECT_FALSE(form->isVisible());
}

// The keys that press a focused push button, as in any dialog of the system.
struct KeyCase : testsupport::TableRow {
    Qt::Key key;
};

class ButtonKeyTest : public UninstallTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ButtonKeyTest, PressesTheFocusedButton) {
    writeBytes(Store(), StoreText(Sections()));
    Open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(form->Button1->hasFocus());
    QTest::keyClick(form->Button1, GetParam().key);
    EXPECT_FALSE(form->Button1->isEnabled());
    ExpectFiles(true);
    ASSERT_TRUE(WaitForFinish());
    // The button had the focus when it was disabled and has it again as "&Finish".
    ASSERT_EQ(QApplication::focusWidget(), form->Button1);
    QTest::keyClick(form->Button1, GetParam().key);
    EXPECT_FALSE(form->isVisible());

    Open();
    form->Button2->setFocus();
    QTest::keyClick(form->Button2, GetParam().key);
    EXPECT_FALSE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
                         ::testing::Values(KeyCase{"Return", Qt::Key_Return},
                                           KeyCase{"Enter", Qt::Key_Enter},
                                           KeyCase{"Space", Qt::Key_Space}),
                         testsupport::RowName());

struct M3uCase : testsupport::TableRow {
    bool withKey;
    std::string defaultValue; // the value line of ".m3u", or nothing
    bool editGone;
};

class PlaylistTypeTest : public UninstallTest, public ::testing::WithParamInterface<M3uCase> {};

TEST_P(PlaylistTypeTest, DeletesTheEditVerbOnlyOfANamedClass) {
    const M3uCase& c = GetParam();
    const auto before = Sections(c.defaultValue, c.withKey);
    writeBytes(Store(), StoreText(before));
    Open();
    Click(form->Button1);
    EXPECT_EQ(readBytes(Store()), StoreText(Without(before, [&](const std::string& key) {
                  return InEntry(key) || (c.editGone && InEditVerb(key));
              })));
    ExpectFiles(true);
    ExpectMessages({});
}

INSTANTIATE_TEST_SUITE_P(
    Store, PlaylistTypeTest,
    ::testing::Values(M3uCase{"NoM3uKey", false, "", false},
                      M3uCase{"NoDefaultValue", true, "", false},
                      M3uCase{"EmptyDefaultValue", true, "@=\"\"\r\n", false},
                      M3uCase{"EmptyDefaultNumber", true, "@=hex(4):\r\n", false},
                      M3uCase{"ExpandableString", true, "@=hex(2):6d,33,75,66,69,6c,65,00\r\n",
                              true},
                      M3uCase{"ClassInOtherLetterCase", true, "@=\"M3UFILE\"\r\n", true},
                      M3uCase{"ClassWithoutSuchKey", true, "@=\"other\"\r\n", false}),
    testsupport::RowName());

TEST_F(UninstallTest, ANonStringPlaylistClassEndsTheRunAfterTheValueDeletions) {
    const auto before = Sections("@=dword:00000001\r\n");
    writeBytes(Store(), StoreText(before));
    Open();
    Click(form->Button1);
    ExpectMessages({"Invalid data type for '' | Uninstall"});
    EXPECT_EQ(messageBoxSeam().requests().at(0).icon, platform::MsgIcon::Stop);
    auto after = before;
    for (Section& s : after)
        if (s.key == kEntry)
            s.values = "\"Publisher\"=\"Wendrel\"\r\n";
    EXPECT_EQ(readBytes(Store()), StoreText(after));
    ExpectFiles(false);
    ASSERT_TRUE(WaitForFinish());
    ExpectDone();
}

enum class Missing { ProgramFile, SetupLog, Both, ProgramFileIsFolder, ProgramFileFrom1970 };

struct MissingCase : testsupport::TableRow {
    Missing missing;
};

class RequiredFileTest : public UninstallTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(RequiredFileTest, SaysSoAndEndsWithNothingChanged) {
    const std::string text = StoreText(Sections());
    writeBytes(Store(), text);
    switch (GetParam().missing) {
    case Missing::ProgramFile:
        std::filesystem::remove(Installed("Morvane.exe"));
        break;
    case Missing::SetupLog:
        std::filesystem::remove(Installed("setup.log"));
        break;
    case Missing::Both:
        std::filesystem::remove(Installed("Morvane.exe"));
        std::filesystem::remove(Installed("setup.log"));
        break;
    case Missing::ProgramFileIsFolder:
        std::filesystem::remove(Installed("Morvane.exe"));
        std::filesystem::create_directory(Installed("Morvane.exe"));
        break;
    case Missing::ProgramFileFrom1970: {
        const timeval epoch[2] = {{0, 0}, {0, 0}};
        ASSERT_EQ(::utimes(Installed("Morvane.exe").c_str(), epoch), 0);
        break;
    }
    }
    Open();
    Click(form->Button1);
    ExpectMessages({"Can't find a file | Error"});
    EXPECT_EQ(messageBoxSeam().requests().at(0).icon, platform::MsgIcon::Stop);
    EXPECT_EQ(messageBoxSeam().requests().at(0).buttons, platform::MsgButtons::Ok);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(readBytes(Store()), text);
    for (const char* name : {"Desktop/Morvane.lnk", "Programs/Wendrel/Morvane.lnk"})
        EXPECT_TRUE(exists(dir.file(name))) << name;
    EXPECT_EQ(exists(Installed("setup.log")),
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

TEST_F(UninstallTest, AbsentFolderValuesGiveAPathFromTheRoot) {
    auto sections = Sections();
    for (Section& s : sections)
        if (s.key == kShellFolders)
            s.values = "\"Programs\"=hex(2):" // expandable, taken as it stands
                       "25,55,53,45,52,25,00\r\n";
    writeBytes(Store(), StoreText(sections));
    Open();
    EXPECT_EQ(form->Memo3, "/Morvane.lnk");
    EXPECT_EQ(form->Memo4, "%USER%/Wendrel/Morvane.lnk");
    ExpectMessages({});
}

TEST_F(UninstallTest, AMissingShellFoldersKeyIsCreatedEmptyAndKept) {
    const auto before = Sections("@=\"m3ufile\"\r\n", true, false);
    writeBytes(Store(), StoreText(before));
    Open();
    EXPECT_EQ(form->Memo3, "/Morvane.lnk");
    EXPECT_EQ(form->Memo4, "/Wendrel/Morvane.lnk");
    Click(form->Button1);
    auto expected =
        Without(before, [](const std::string& k) { return InEntry(k) || InEditVerb(k); });
    auto at = std::find_if(expected.begin(), expected.end(),
                           [](const Section& s) { return s.key == "HKEY_CLASSES_ROOT\\.m3u"; });
    for (const char* k :
         {"HKEY_CURRENT_USER\\Software", "HKEY_CURRENT_USER\\Software\\Microsoft",
          "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows",
          "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion",
          "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer",
          kShellFolders.c_str()})
        at = expected.insert(at, Section{k, ""}) + 1;
    EXPECT_EQ(readBytes(Store()), StoreText(expected));
}

TEST_F(UninstallTest, ANonStringFolderValueIsReportedAndTheWindowStillOpens) {
    auto sections = Sections();
    for (Section& s : sections)
        if (s.key == kShellFolders)
            s.values = "\"Desktop\"=hex:2f,00\r\n\"Programs\"=\"" + dir.file("Programs") + "\"\r\n";
    writeBytes(Store(), StoreText(sections));
    Open();
    ExpectMessages({"Invalid data type for 'Desktop' | Uninstall"});
    EXPECT_EQ(form->Memo3, "");
    EXPECT_EQ(form->Memo4, "");
    EXPECT_TRUE(form->isVisible());
    Click(form->Button1);
    EXPECT_TRUE(exists(dir.file("Desktop/Morvane.lnk")));
    EXPECT_TRUE(exists(dir.file("Programs/Wendrel/Morvane.lnk")));
    EXPECT_FALSE(exists(Installed("Morvane.exe")));
}

TEST_F(UninstallTest, AReadOnlyStoreRefusesEveryOpenAndTheRunStillSucceeds) {
    const std::string text = StoreText(Sections());
    writeBytes(Store(), text);
    testsupport::Immutable lock(Store());
    if (!lock.ok())
        GTEST_SKIP() << "chattr +i is not available here";
    Open();
    // The lookups cannot open the Shell Folders key, so both folders read as absent.
    EXPECT_EQ(form->Memo3, "/Morvane.lnk");
    EXPECT_EQ(form->Memo4, "/Wendrel/Morvane.lnk");
    Click(form->Button1);
    EXPECT_EQ(readBytes(Store()), text);
    EXPECT_FALSE(exists(Installed("Morvane.exe")));
    EXPECT_FALSE(exists(Installed("setup.log")));
    ExpectMessages({});
    ASSERT_TRUE(WaitForFinish());
    ExpectDone();
}

TEST_F(UninstallTest, ADamagedStoreIsReportedAndNothingIsRemoved) {
    const std::string text = StoreText(Sections()) + "[HKEY_USERS\\x]\r\n";
    writeBytes(Store(), text);
    Open();
    const std::string report = "Registry file " + Store() + ", line " +
                               std::to_string(std::count(text.begin(), text.end(), '\n')) +
                               ": unknown root key. | Uninstall";
    ExpectMessages({report});
    messageBoxSeam().reset();
    Click(form->Button1);
    ExpectMessages({report});
    EXPECT_EQ(readBytes(Store()), text);
    EXPECT_TRUE(exists(Installed("Morvane.exe")));
    EXPECT_TRUE(exists(Installed("setup.log")));
}

TEST_F(UninstallTest, AClipThatCannotBeOpenedEndsTheRunBeforeAnyRemoval) {
    const std::string text = StoreText(Sections());
    writeBytes(Store(), text);
    Open();
    form->Animate1->setClip({QString::fromStdString(dir.file("missing.png"))}, 67);
    Click(form->Button1);
    ExpectMessages({"Cannot open AVI. | Uninstall"});
    EXPECT_FALSE(form->Button1->isEnabled());
    EXPECT_FALSE(form->Button2->isEnabled());
    EXPECT_FALSE(form->Gauge1->isVisible());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(readBytes(Store()), text);
    ExpectFiles(false);
}

TEST_F(UninstallTest, TheDisplayChangesItsTextAt75AndEndsAt100) {
    writeBytes(Store(), StoreText(Sections()));
    Open();
    Click(form->Button1);
    form->Timer1->stop(); // the ticks are given by hand from here
    auto tickTo = [&](int value) {
        while (form->Gauge1->value() < value)
            form->Timer1Timer();
    };
    tickTo(74);
    EXPECT_EQ(form->Label3->text().toStdString(), "Removing Files...");
    tickTo(75);
    EXPECT_EQ(form->Label3->text().toStdString(), "Removing Data...");
    tickTo(99);
    EXPECT_EQ(form->Label3->text().toStdString(), "Removing Data...");
    EXPECT_EQ(form->Label3->x(), 296);
    EXPECT_FALSE(form->Label4->isVisible());
    EXPECT_EQ(form->Button1->text().toStdString(), "&Uninstall");
    EXPECT_FALSE(form->Button1->isEnabled());
    form->Timer1->start();
    tickTo(100);
    EXPECT_EQ(form->Button1->text().toStdString(), "&Finish");
    ExpectDone();
    QTest::qWait(100);
    ExpectDone();
}

TEST_F(UninstallTest, ExitEndsWithNothingRemoved) {
    const std::string text = StoreText(Sections());
    writeBytes(Store(), text);
    Open();
    Click(form->Button2);
    EXPECT_FALSE(form->isVisible());
    ExpectFiles(false);
    EXPECT_EQ(readBytes(Store()), text);
}

TEST_F(UninstallTest, AButtonCaptionOtherThanUninstallClosesInstead) {
    const std::string text = StoreText(Sections());
    writeBytes(Store(), text);
    Open();
    form->Button1->setText(QStringLiteral("&uninstall"));
    Click(form->Button1);
    EXPECT_FALSE(form->isVisible());
    ExpectFiles(false);
    EXPECT_EQ(readBytes(Store()), text);
}

TEST_F(UninstallTest, ACloseRequestDuringTheDisplayIsGranted) {
    writeBytes(Store(), StoreText(Sections()));
    Open();
    Click(form->Button1);
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    ExpectFiles(true);
}

// ---- the window as it is laid out ----

struct Place : testsupport::TableRow {
    std::function<QWidget*(uninstall::TForm1&)> control;
    QRect geometry;
    bool shown;
    std::string text; // empty: not checked
};

class LayoutTest : public UninstallTest, public ::testing::WithParamInterface<Place> {};

TEST_P(LayoutTest, PlacesTheControlAsDescribed) {
    writeBytes(Store(), StoreText(Sections()));
    Open();
    QWidget* control = GetParam().control(*form);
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

INSTANTIATE_TEST_SUITE_P(
    Window, LayoutTest,
    ::testing::Values(
        Place{"Image1", [](auto& f) { return f.Image1; }, {8, 8, 174, 254}, true, ""},
        Place{"Label1",
              [](auto& f) { return f.Label1; },
              {208, 16, 234, 39},
              true,
              "This will uninstall Morvane 1.6. After the Uninstallation you will not be able "
              "to use Morvane 1.6."},
        Place{"Bevel2", [](auto& f) { return f.Bevel2; }, {192, 72, 305, 2}, true, ""},
        Place{"Label2",
              [](auto& f) { return f.Label2; },
              {224, 88, 237, 13},
              true,
              "Click on Uninstall to uninstall Morvane 1.6"},
        Place{"Animate1", [](auto& f) { return f.Animate1; }, {192, 16, 304, 60}, false, ""},
        Place{"Label3",
              [](auto& f) { return f.Label3; },
              {296, 112, 98, 13},
              false,
              "Removing Files..."},
        Place{"Gauge1", [](auto& f) { return f.Gauge1; }, {200, 136, 297, 25}, false, ""},
        Place{"Label4",
              [](auto& f) { return f.Label4; },
              {280, 192, 134, 13},
              false,
              "Succesfully Uninstalled!"},
        Place{"Bevel1", [](auto& f) { return f.Bevel1; }, {8, 272, 489, 2}, true, ""},
        Place{"Button2", [](auto& f) { return f.Button2; }, {8, 288, 73, 25}, true, "&Exit"},
        Place{"Button1", [](auto& f) { return f.Button1; }, {424, 288, 73, 25}, true, "&Uninstall"},
        Place{
            "ShellFolders1", [](auto& f) { return f.ShellFolders1; }, {456, 248, 9, 9}, true, {}}),
    testsupport::RowName());

TEST_F(UninstallTest, TheWindowIsFixedWithoutCloseBoxAndStartsOnUninstall) {
    writeBytes(Store(), StoreText(Sections()));
    Open();
    EXPECT_EQ(form->windowTitle().toStdString(), "Uninstall Morvane 1.6");
    EXPECT_EQ(form->size(), QSize(503, 319));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint));
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_EQ(QApplication::focusWidget(), form->Button1);
    EXPECT_EQ(form->Timer1->interval(), 10);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Gauge1->value(), 0);
    EXPECT_EQ(form->Gauge1->minimum(), 0);
    EXPECT_EQ(form->Gauge1->maximum(), 100);
    EXPECT_EQ(form->Gauge1->foreColor(), QColor(0, 0, 128));
    EXPECT_EQ(form->Gauge1->backColor(), QColor(Qt::white));
    EXPECT_FALSE(form->ShellFolders1->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(form->ShellFolders1->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(UninstallTest, TheArtworkHasItsSizes) {
    writeBytes(Store(), StoreText(Sections()));
    Open();
    platform::JpegInfo info;
    const QImage side = platform::loadJpeg(QStringLiteral(":/uninstall/Side.jpg"), &info);
    EXPECT_EQ(side.size(), QSize(174, 254));
    EXPECT_FALSE(info.progressive);
    EXPECT_EQ(info.components, 3);
    // Lighter in the middle than at the edges.
    EXPECT_GT(qGray(side.pixel(87, 127)), qGray(side.pixel(2, 2)) + 60);
    EXPECT_GT(qBlue(side.pixel(2, 2)), qRed(side.pixel(2, 2)));
    EXPECT_EQ(form->Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB888), side);
    const QImage icon(QStringLiteral(":/uninstall/Uninstall.png"));
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
    EXPECT_LE(icon.colorCount(), 256);
    for (int i = 1; i <= 24; ++i) {
        const QImage frame(
            QStringLiteral(":/uninstall/deletefile/%1.png").arg(i, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(frame.size(), QSize(272, 60)) << i;
    }
}

} // namespace
