/*
 * Creates the application object, then the form, and stays in the event loop until it ends.
 */
#include "UninstallMain.h"

#include "Unit1.h"
#include "platform/Application.h"
#include "platform/RunningProgram.h"

#include <QIcon>

namespace uninstall {

int UninstallMain(int argc, char** argv) {
    platform::Application application(argc, argv);
    application.setTitle("Uninstall");

    TForm1 Form1(platform::runningProgramPath());
    // Loaded after the form is built, because the form's constructor registers the uninstall
    // resources.
    application.setWindowIcon(QIcon(QStringLiteral(":/uninstall/Uninstall.png")));
    Form1.setWindowIcon(application.windowIcon());
    Form1.show();
    return platform::Application::exec();
}

} // namespace uninstall
