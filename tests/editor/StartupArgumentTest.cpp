#include "editor/StartupArgument.h"

#include <gtest/gtest.h>

namespace {

struct ArgumentCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string startupArgument;
};

class StartupArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(StartupArgumentTest, CutsTheRawCommandLine) {
    const std::string program = "/opt/morvane/Morvane";
    const auto raw = editor::RawCommandLine(program, GetParam().arguments);
    EXPECT_EQ(editor::CutStartupArgument(raw, program.size()), GetParam().startupArgument);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, StartupArgumentTest,
    ::testing::Values(
        ArgumentCase{"None", {}, ""}, ArgumentCase{"OnlyABlank", {""}, ""},
        ArgumentCase{"OneArgument", {"/home/u/mix.m3u"}, "/home/u/mix.m3u"},
        ArgumentCase{
            "BlanksInsideAPath", {"/home/u/My", "Lists/mix.m3u"}, "/home/u/My Lists/mix.m3u"},
        ArgumentCase{
            "QuotedPathArrivesWhole", {"/home/u/My Lists/mix.m3u"}, "/home/u/My Lists/mix.m3u"},
        ArgumentCase{"TrailingBlankKept", {"/home/u/mix.m3u", ""}, "/home/u/mix.m3u "}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(StartupArgumentRule, UnquotedProgramPathLosesTwoCharacters) {
    EXPECT_EQ(editor::CutStartupArgument("C:\\Apps\\Morvane.exe C:\\mix.m3u", 19), "\\mix.m3u");
}

} // namespace
