#include "MorvaneMain.h"

#include "StartupArgument.h"
#include "TForm1.h"
#include "TForm3.h"
#include "TTest.h"
#include "html_wizard/TForm4.h"
#include "platform/Application.h"
#include "platform/Text.h"

namespace editor {

int MorvaneMain(int argc, char** argv) {
    platform::Application application(argc, argv);
    application.SetTitle("Morvane");

    TForm1 Form1;
    TTest Test;
    TForm3 Form3(&Form1);
    html_wizard::TForm4 Form4(Form1.Playlist);
    Form1.Form3 = &Form3;
    Form1.Form4 = &Form4;

    const std::string programPath =
        platform::FileNameFromQt(QCoreApplication::applicationFilePath());
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    Form1.StartupArgument =
        CutStartupArgument(RawCommandLine(programPath, arguments), programPath.size());

    Form1.show();
    return platform::Application::exec();
}

} // namespace editor
