// Main of the widget tests: one application object for the whole run, dialogs and message
// boxes scripted so that nothing waits for a user.
#include "platform/Application.h"
#include "platform/ColorDialog.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialog.h"
#include "platform/MessageBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleMock(&argc, argv);
    platform::Application application(argc, argv);
    application.SetTitle("Morvane");
    platform::MessageBox::SetScripted(true);
    platform::FileDialogSeam::SetScripted(true);
    platform::ColorDialogSeam::SetScripted(true);
    platform::FontDialogSeam::SetScripted(true);
    return RUN_ALL_TESTS();
}
