/*
 * Passes the command line to runUninstaller, whose result becomes the exit status.
 */
#include "Startup.h"

int main(int argc, char** argv) {
    return uninstall::runUninstaller(argc, argv);
}
