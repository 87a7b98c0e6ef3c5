// Starts the built Morvane program itself, offscreen, from a folder of its own, with a playlist
// on its command line. A probe plugin reports what the window shows and presses Ctrl+E.
#include "TableRow.h"
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using testsupport::readBytes;
using testsupport::writeBytes;

struct ProgramResult {
    int status = -1;
    std::string output;
};

// Runs `argv` in `cwd` with the probe loaded; kills it after 30 s.
ProgramResult runProgram(const std::vector<std::string>& argv, const std::string& cwd) {
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("pipe");
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen",
                                    std::string("QT_PLUGIN_PATH=") + MORVANE_PROBE_PLUGIN_PATH,
                                    "QT_QPA_GENERIC_PLUGINS=morvaneprobe", "LC_ALL=C.UTF-8"};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).starts_with("HOME=") || std::string_view(*e).starts_with("PATH="))
            env.emplace_back(*e);
    std::vector<char*> args, envp;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        throw std::runtime_error("posix_spawn failed");
    }
    ProgramResult run;
    pollfd p{out[0], POLLIN, 0};
    char buffer[4096];
    for (int waited = 0; waited < 30000;) {
        const int ready = ::poll(&p, 1, 100);
        if (ready == 0) {
            waited += 100;
            continue;
        }
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        run.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    // Its output ends a moment before the process can be waited for.
    for (int waited = 0; ::waitpid(pid, &run.status, WNOHANG) == 0; waited += 10) {
        if (waited >= 5000) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &run.status, 0);
            run.status = -1;
            break;
        }
        ::usleep(10'000);
    }
    return run;
}

struct ProgramCase : testsupport::TableRow {
    bool fileExists;
    std::string expectedOutput; // "@" stands for the playlist's path
};

class ProgramRun : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramRun, LoadsTheCommandLinePlaylistAndEndsOnCtrlEFromTheAboutWindow) {
    testsupport::TempDir install, lists, cwd;
    const std::string program = install.file("Morvane");
    std::filesystem::copy_file(MORVANE_PROGRAM, program);
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::filesystem::create_directory(lists.file("My Lists"));
    const std::string playlist = lists.file("My Lists/mix.m3u");
    if (GetParam().fileExists)
        writeBytes(playlist, "/music/one.mp3\r\n/music/two.xm\n\r\n/music/caf\xc3\xa9.mod");

    // Unquoted, as a shell splits it: the blank inside the path comes back through the
    // raw command line.
    const auto blank = playlist.find(' ');
    const ProgramResult run =
        runProgram({program, playlist.substr(0, blank), playlist.substr(blank + 1)}, cwd.path());

    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    std::string expected;
    for (char c : GetParam().expectedOutput)
        expected += c == '@' ? playlist : std::string(1, c);
    EXPECT_EQ(run.output, expected);
    // The settings were written at the close, beside the program file, not in the current
    // folder.
    EXPECT_EQ(readBytes(install.file("config.ini")), "[Dialogs]\r\nOpen=\r\nAdd=\r\n");
    EXPECT_FALSE(testsupport::exists(cwd.file("config.ini")));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, ProgramRun,
    ::testing::Values(ProgramCase{"ExistingPlaylist", true,
                                  "window: Morvane 1.6\nrow: /music/one.mp3\nrow: /music/two.xm\n"
                                  "row: \nrow: /music/caf\xc3\xa9.mod\nCtrl+E in another window\n"},
                      ProgramCase{"MissingPlaylist", false,
                                  "box: Morvane | Cannot open file @.\nwindow: Morvane 1.6\n"
                                  "Ctrl+E in another window\n"}),
    testsupport::RowName());

#ifdef MORVANE_RUN_SCRIPT
// The README's run command starts the program in the caller's folder, where a relative path on
// its command line names the file. It builds first (nothing to do once this build is done) and
// starts the program of this build folder, which writes its settings beside itself: they are
// put back as they were.
TEST(RunScript, TakesARelativePlaylistPathInTheCallersFolder) {
    testsupport::TempDir cwd;
    writeBytes(cwd.file("mix.m3u"), "/music/one.mp3\r\n/music/two.xm\r\n");
    const std::string settings =
        std::filesystem::path(MORVANE_PROGRAM).replace_filename("config.ini").string();
    const bool hadSettings = testsupport::exists(settings);
    const std::string oldSettings = hadSettings ? readBytes(settings) : std::string();

    const ProgramResult run = runProgram({"/bin/bash", MORVANE_RUN_SCRIPT, "mix.m3u"}, cwd.path());

    if (hadSettings)
        writeBytes(settings, oldSettings);
    else
        std::filesystem::remove(settings);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(run.output, "window: Morvane 1.6\nrow: /music/one.mp3\nrow: /music/two.xm\n"
                          "Ctrl+E in another window\n");
}
#endif

} // namespace
