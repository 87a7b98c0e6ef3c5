/*
 * Checks that the running program is reported by its absolute path, that a test can put another
 * path in its place, and that an empty path brings the real one back.
 */
#include "platform/RunningProgram.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(RunningProgramTest, IsThisTestByItsFullPath) {
    const std::filesystem::path path = platform::runningProgramPath();
    EXPECT_TRUE(path.is_absolute()) << path;
    // Tied to the name this test program is built under.
    EXPECT_EQ(path.filename(), "running_program_test");
}

TEST(RunningProgramTest, ATestNamesAnotherProgramFileAndGetsTheRealOneBack) {
    platform::testing::setRunningProgramPath("/opt/Apps/Morvane/Morvane");
    EXPECT_EQ(platform::runningProgramPath(), "/opt/Apps/Morvane/Morvane");
    platform::testing::setRunningProgramPath({});
    EXPECT_EQ(std::filesystem::path(platform::runningProgramPath()).filename(),
              "running_program_test");
}

} // namespace
