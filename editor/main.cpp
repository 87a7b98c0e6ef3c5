/*
 * Passes the command line on; MorvaneMain's result becomes the exit code.
 */
#include "MorvaneMain.h"

int main(int argc, char** argv) {
    return editor::MorvaneMain(argc, argv);
}
