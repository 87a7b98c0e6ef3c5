#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// Scripts every seam (message boxes, file, colour and font dialogs, the printer) with nothing
// queued and nothing recorded: no box or dialog waits for a user, no job reaches a printer.
void scriptEverySeam();

// The base of a widget test's fixture: every seam scripted and empty before the fixture's
// members are built, and again after they are gone.
class SeamTest : public ::testing::Test {
protected:
    SeamTest() { scriptEverySeam(); }
    ~SeamTest() override { scriptEverySeam(); }
};

} // namespace testsupport
