#include "Startup.h"

int main(int argc, char** argv) {
    return editor::runMorvane(argc, argv);
}
