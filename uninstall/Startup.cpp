/*
 * Creates the application object, then the window, and stays in the event loop until it ends.
 */
#include "Startup.h"

#include "UninstallWindow.h"
#include "platform/Application.h"
#include "platform/RunningProgram.h"

#include <QIcon>

namespace uninstall {

int runUninstaller(int argc, char** argv) {
    platform::Application application(argc, argv);
    application.setTitle("Uninstall");

    UninstallWindow window(platform::runningProgramPath());
    // Loaded after the window is built, because the window's constructor registers the uninstall
    // resources.
    application.setWindowIcon(QIcon(QStringLiteral(":/uninstall/Uninstall.png")));
    window.setWindowIcon(application.windowIcon());
    window.show();
    return platform::Application::exec();
}

} // namespace uninstall
