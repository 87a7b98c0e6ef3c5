// Starts the real program and looks at its windows once the message loop runs.
#include "TempDir.h"
#include "editor/AboutWindow.h"
#include "editor/ConfigFile.h"
#include "editor/MainWindow.h"
#include "editor/MakerLinks.h"
#include "editor/Startup.h"
#include "editor/TestWindow.h"
#include "editor/html_wizard/HtmlWizard.h"
#include "platform/MessageBox.h"
#include "platform/RunningProgram.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Seen {
    bool ran = false;
    int tests = 0;
    int testsVisible = 0;
    int abouts = 0;
    int aboutsVisible = 0;
    int mains = 0;
    int mainsVisible = 0;
    bool aboutShown = false;
    bool outlivedTheMainWindow = false;
    html_wizard::WizardSetup wizardSetup;
};
Seen seen;
std::string configAfterTheRun; // config.ini beside the program file once the run has ended
std::string programFile;       // the running program, as the test sets it

void look() {
    seen.ran = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<editor::TestWindow*>(window)) {
            ++seen.tests;
            seen.testsVisible += window->isVisible();
        } else if (qobject_cast<editor::AboutWindow*>(window)) {
            ++seen.abouts;
            seen.aboutsVisible += window->isVisible();
        } else if (qobject_cast<editor::MainWindow*>(window)) {
            ++seen.mains;
            seen.mainsVisible += window->isVisible();
        } else if (auto* wizard = qobject_cast<html_wizard::HtmlWizard*>(window)) {
            seen.wizardSetup = wizard->setup();
        }
    }
    // Show the About window, then close the main window: the program must end by itself.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* main = qobject_cast<editor::MainWindow*>(window)) {
            main->toolbarButton(editor::ToolbarCommand::About)->click();
            for (QWidget* other : QApplication::topLevelWidgets())
                if (qobject_cast<editor::AboutWindow*>(other))
                    seen.aboutShown = other->isVisible();
            main->close();
        }
    }
    QTimer::singleShot(3000, [] {
        seen.outlivedTheMainWindow = true;
        QApplication::quit();
    });
}

void scheduleLook() {
    QTimer::singleShot(0, &look);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(scheduleLook)

TEST(StartUp, CreatesTheTestAndAboutWindowsHidden) {
    ASSERT_TRUE(seen.ran);
    EXPECT_EQ(seen.mains, 1);
    EXPECT_EQ(seen.mainsVisible, 1);
    EXPECT_EQ(seen.tests, 1);
    EXPECT_EQ(seen.testsVisible, 0);
    EXPECT_EQ(seen.abouts, 1);
    EXPECT_EQ(seen.aboutsVisible, 0);
}

TEST(StartUp, ClosingTheMainWindowEndsTheProgramWhileTheAboutWindowIsOpen) {
    ASSERT_TRUE(seen.ran);
    EXPECT_TRUE(seen.aboutShown);
    EXPECT_FALSE(seen.outlivedTheMainWindow);
    EXPECT_EQ(configAfterTheRun, "[Dialogs]\r\nOpen=\r\nAdd=\r\n");
}

// The wizard keeps its key in the main window's settings file, and mails the maker.
TEST(StartUp, TheWizardIsGivenTheSettingsFileAndTheMakersAddress) {
    ASSERT_TRUE(seen.ran);
    EXPECT_EQ(seen.wizardSetup.settingsFile, editor::configFileFor(programFile));
    EXPECT_EQ(seen.wizardSetup.makerEmail, editor::kMakerEmail);
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    if (!::testing::GTEST_FLAG(list_tests)) {
        platform::messageBoxSeam().setScripted(true);
        // The settings file goes beside the program file: keep it out of the build folder.
        const testsupport::TempDir install;
        programFile = install.file("Morvane");
        platform::testing::setRunningProgramPath(programFile);
        char name[] = "Morvane";
        char* args[] = {name, nullptr};
        editor::runMorvane(1, args);
        if (testsupport::exists(install.file("config.ini")))
            configAfterTheRun = testsupport::readBytes(install.file("config.ini"));
        platform::testing::setRunningProgramPath({});
    }
    return RUN_ALL_TESTS();
}
