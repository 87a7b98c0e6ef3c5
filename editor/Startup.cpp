#include "Startup.h"

#include "AboutWindow.h"
#include "ConfigFile.h"
#include "MainWindow.h"
#include "MakerLinks.h"
#include "StartupArgument.h"
#include "TestWindow.h"
#include "html_wizard/HtmlWizard.h"
#include "platform/Application.h"
#include "platform/RunningProgram.h"

namespace editor {

int runMorvane(int argc, char** argv) {
    platform::Application application(argc, argv);
    application.setTitle("Morvane");

    // Created in this order and living until the end; the first is the main window.
    MainWindow mainWindow;
    TestWindow testWindow;
    AboutWindow aboutWindow(&mainWindow);
    html_wizard::HtmlWizard htmlWizard(
        mainWindow.playlist(), {configFileFor(platform::runningProgramPath()), kMakerEmail});
    QApplication::setWindowIcon(mainWindow.windowIcon());
    mainWindow.setOtherWindows(&aboutWindow, &htmlWizard);
    // Closing the main window ends the program, whatever other window is still open.
    for (QWidget* other : {static_cast<QWidget*>(&testWindow), static_cast<QWidget*>(&aboutWindow),
                           static_cast<QWidget*>(&htmlWizard)})
        other->setAttribute(Qt::WA_QuitOnClose, false);

    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    mainWindow.setStartupArgument(startupArgumentFor(platform::runningProgramPath(), arguments));

    mainWindow.show();
    return platform::Application::exec();
}

} // namespace editor
