/*
 * Sets up the process for window benchmarks in a fixed order, the application object first and the
 * scripted seams next, and only then runs the caller's body, whose result is handed back as the
 * exit status.
 */
#include "WindowRows.h"

#include "RatioTable.h"
#include "TempFolder.h"
#include "platform/Application.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/RunningProgram.h"

namespace bench {

int runWindowProgram(int argc, char** argv, const std::function<int()>& body) {
    // A platform already named in the environment wins, so the same rows can run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application application(argc, argv);
    // The settings file lies beside the program.
    const TempFolder programFolder;
    platform::testing::setRunningProgramPath(programFolder.file("Morvane"));
    platform::messageBoxSeam().setScripted(true);
    platform::fileDialogSeam().setScripted(true);
    platform::printerSeam().setScripted(true);
    return body();
}

int runWindowRows(int argc, char** argv, void (*addRows)()) {
    return runWindowProgram(argc, argv, [&] {
        addRows();
        return runRows(argc, argv);
    });
}

} // namespace bench
