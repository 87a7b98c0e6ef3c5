/*
 * Hands the process arguments to UninstallMain and returns its result as the exit code.
 */
#include "UninstallMain.h"

int main(int argc, char** argv) {
    return uninstall::UninstallMain(argc, argv);
}
