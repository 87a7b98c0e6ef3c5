// Main of the widget tests: one application object for the whole run, every seam scripted so
// that nothing waits for a user.
#include "Seams.h"
#include "platform/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleMock(&argc, argv);
    platform::Application application(argc, argv);
    application.setTitle("Morvane");
    testsupport::scriptEverySeam();
    return RUN_ALL_TESTS();
}
