#include "MorvaneMain.h"

#include "ConfigFile.h"
#include "MakerLinks.h"
#include "StartupArgument.h"
#include "TForm1.h"
#include "TForm3.h"
#include "TTest.h"
#include "html_wizard/HtmlWizard.h"
#include "platform/Application.h"
#include "platform/RunningProgram.h"

namespace editor {

int MorvaneMain(int argc, char** argv) {
    platform::Application application(argc, argv);
    application.setTitle("Morvane");

    // Created in this order and living until the end; the first is the main window.
    TForm1 Form1;
    TTest Test;
    TForm3 Form3(&Form1);
    html_wizard::HtmlWizard Form4(Form1.Playlist,
                                  {ConfigFileFor(platform::runningProgramPath()), MakerEmail});
    QApplication::setWindowIcon(Form1.windowIcon());
    Form1.Form3 = &Form3;
    Form1.Form4 = &Form4;
    // Closing the main window ends the program, whatever other window is still open.
    for (QWidget* other : {static_cast<QWidget*>(&Test), static_cast<QWidget*>(&Form3),
                           static_cast<QWidget*>(&Form4)})
        other->setAttribute(Qt::WA_QuitOnClose, false);

    const std::string programPath = platform::runningProgramPath();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    Form1.StartupArgument =
        CutStartupArgument(RawCommandLine(programPath, arguments), programPath.size());

    Form1.show();
    return platform::Application::exec();
}

} // namespace editor
