/*
 * Checks how a start-up playlist is taken from the command line. Two tables cover the steps in
 * order: the arguments are joined into one raw line and cut back out as a single string, then that
 * string's extension decides whether it loads. The last test pins where the settings file goes.
 */
#include "editor/StartupArgument.h"
#include "TableRow.h"
#include "editor/ConfigFile.h"
#include "platform/PathName.h"

#include <gtest/gtest.h>

namespace {

struct ArgumentCase : testsupport::TableRow {
    std::vector<std::string> arguments;
    std::string startupArgument;
};

class StartupArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(StartupArgumentTest, CutsTheRawCommandLine) {
    const std::string program = "/opt/morvane/Morvane";
    const auto raw = editor::rawCommandLine(program, GetParam().arguments);
    EXPECT_EQ(editor::cutStartupArgument(raw, program.size()), GetParam().startupArgument);
}

// One blank joins the arguments, so "/home/u/My" and "Lists/mix.m3u" give the same string as the
// whole path passed as one argument. An empty last argument still adds its blank, and the
// extension table below shows that such a name does not load.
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
    testsupport::RowName());

TEST(StartupArgumentRule, UnquotedProgramPathLosesTwoCharacters) {
    // The path fills indexes 0 to 18, but the result starts at 22: the blank at 19 goes, and so
    // does "C:" at 20 and 21.
    EXPECT_EQ(editor::cutStartupArgument("C:\\Apps\\Morvane.exe C:\\mix.m3u", 19), "\\mix.m3u");
}

} // namespace

namespace {

struct ExtensionCase : testsupport::TableRow {
    std::string argument;
    std::string extension;
    bool loads;
};

class StartupExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(StartupExtensionTest, OnlyExactlyM3uLoads) {
    EXPECT_EQ(platform::extensionOf(GetParam().argument), GetParam().extension);
    EXPECT_EQ(editor::isStartupPlaylist(GetParam().argument), GetParam().loads);
}

// The extension runs from the last dot to the very end, so a trailing blank or quote belongs to
// it, and case counts. A dot in a folder name is ignored, yet a name that is only ".m3u" loads,
// where std::filesystem would see no extension.
INSTANTIATE_TEST_SUITE_P(
    Names, StartupExtensionTest,
    ::testing::Values(ExtensionCase{"Playlist", "/home/u/My Lists/mix.m3u", ".m3u", true},
                      ExtensionCase{"Relative", "mix.m3u", ".m3u", true},
                      ExtensionCase{"OnlyTheExtension", "/home/u/.m3u", ".m3u", true},
                      ExtensionCase{"UpperCase", "/home/u/mix.M3U", ".M3U", false},
                      ExtensionCase{"TrailingBlank", "/home/u/mix.m3u ", ".m3u ", false},
                      ExtensionCase{"Quoted", "\"/home/u/mix.m3u\"", ".m3u\"", false},
                      ExtensionCase{"TwoDots", "/home/u/mix.m3u.bak", ".bak", false},
                      ExtensionCase{"DotInFolderOnly", "/home/u.m3u/mix", "", false},
                      ExtensionCase{"NoDot", "/home/u/mix", "", false},
                      ExtensionCase{"Empty", "", "", false}),
    testsupport::RowName());

TEST(ConfigFile, LivesBesideTheProgramFile) {
    EXPECT_EQ(editor::configFileFor("/opt/Apps/Morvane/Morvane"), "/opt/Apps/Morvane/config.ini");
    // A program in the root folder must not yield a doubled slash.
    EXPECT_EQ(editor::configFileFor("/Morvane"), "/config.ini");
}

} // namespace
