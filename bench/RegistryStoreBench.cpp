// The registry store where the uninstaller uses it, beside the least work with the same result:
// the uninstall run's registry calls (its user folder lookups and its run) against reading,
// parsing and safely writing the store once; deleting a key tree of 1000 subkeys against one
// save of the store. Stores of 1.6k, 16k and 160k keys shaped like a desktop's.
#include "InTurn.h"
#include "TempFolder.h"
#include "platform/FileBytes.h"
#include "platform/Registry.h"
#include "platform/RegistryFile.h"
#include "platform/SafeFileWriter.h"
#include "uninstall/InstalledPaths.h"
#include "uninstall/UninstallRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

void key(std::string& text, const std::string& path) {
    text += "[" + path + "]\r\n";
}
void value(std::string& text, const std::string& name, const std::string& data) {
    text += (name.empty() ? "@" : "\"" + name + "\"") + "=\"" + data + "\"\r\n";
}

// About `keys` keys: six in ten file classes (an extension and its class with an icon and an
// open command), one in ten uninstall entries with four values, the rest program settings; the
// keys the uninstaller reads and removes; and, when asked, a tree of `treeSubkeys` subkeys.
std::string storeText(std::size_t keys, std::size_t treeSubkeys = 0) {
    std::string text = "REGEDIT4\r\n\r\n";
    const std::string uninstall = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion"
                                  "\\Uninstall\\";
    for (std::size_t i = 0; i < keys * 6 / 10 / 6; ++i) {
        const std::string cls = "HKEY_CLASSES_ROOT\\FileType" + std::to_string(i);
        key(text, "HKEY_CLASSES_ROOT\\.ext" + std::to_string(i));
        value(text, "", "FileType" + std::to_string(i));
        text += "\r\n";
        key(text, cls);
        value(text, "", "Document of kind " + std::to_string(i));
        text += "\r\n";
        key(text, cls + "\\DefaultIcon");
        value(text, "", "C:\\\\Program Files\\\\App" + std::to_string(i) + "\\\\app.exe,1");
        text += "\r\n";
        key(text, cls + "\\shell");
        text += "\r\n";
        key(text, cls + "\\shell\\open");
        text += "\r\n";
        key(text, cls + "\\shell\\open\\command");
        value(text, "",
              "\\\"C:\\\\Program Files\\\\App" + std::to_string(i) + "\\\\app.exe\\\" \\\"%1\\\"");
        text += "\r\n";
    }
    for (std::size_t i = 0; i < keys / 10; ++i) {
        key(text, uninstall + "Program " + std::to_string(i));
        value(text, "DisplayName", "Program " + std::to_string(i));
        value(text, "UninstallString", "C:\\\\Apps\\\\P" + std::to_string(i) + "\\\\unins.exe");
        value(text, "Publisher", "Maker " + std::to_string(i % 97));
        text += "\"EstimatedSize\"=dword:" + std::to_string(10000000 + i) + "\r\n\r\n";
    }
    for (std::size_t i = 0; i < keys * 3 / 10; ++i) {
        key(text, "HKEY_CURRENT_USER\\Software\\Vendor " + std::to_string(i % 50) + "\\App " +
                      std::to_string(i));
        value(text, "Window", "10,10,640,480");
        text += "\"Runs\"=dword:0000002a\r\n\r\n";
    }
    key(text, uninstall + "Morvane 1.5");
    value(text, "DisplayName", "Morvane 1.5");
    value(text, "UninstallString", "C:\\\\Apps\\\\Morvane\\\\Uninstall.exe");
    text += "\r\n";
    key(text, "HKEY_CLASSES_ROOT\\.m3u");
    value(text, "", "m3ufile");
    text += "\r\n";
    key(text, "HKEY_CLASSES_ROOT\\m3ufile\\shell\\edit\\command");
    value(text, "", "Morvane.exe \\\"%1\\\"");
    text += "\r\n";
    key(text, "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell "
              "Folders");
    value(text, "Desktop", "/nonexistent/Desktop");
    value(text, "Programs", "/nonexistent/Programs");
    text += "\r\n";
    for (std::size_t i = 0; i < treeSubkeys; ++i) {
        key(text, "HKEY_CURRENT_USER\\Software\\Bench\\Tree\\Subkey " + std::to_string(i));
        value(text, "Value", std::to_string(i));
        text += "\r\n";
    }
    // As the store's own writer lays it out, so that a save gives the same bytes.
    return platform::formatRegistryFile(platform::parseRegistryFile(text, "bench"));
}

// The store as `text` again, on the disk, so that neither side pays for the other's writes.
void freshStore(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::abort();
    ::fsync(fd);
    ::close(fd);
}

// The uninstaller's registry work, in a process that has not read the store yet: the user
// folder lookups when its window opens, then the run; beside reading, parsing and safely writing
// the same store once.
void BM_UninstallBesideOneSave(benchmark::State& state) {
    const std::string text = storeText(static_cast<std::size_t>(state.range(0)));
    const std::string ours = bench::runFolder().file("ours.reg");
    const std::string limit = bench::runFolder().file("limit.reg");
    const std::string program = bench::runFolder().file("install/Uninstall");
    bench::timeInTurn(
        state,
        [&] {
            freshStore(ours, text);
            freshStore(limit, text);
        },
        [&] {
            platform::Registry registry(ours);
            uninstall::InstalledPaths paths;
            uninstall::locateInstallation(program, registry, paths);
            if (!uninstall::runUninstall(paths, registry).completed())
                state.SkipWithError("the run failed");
        },
        [&] {
            const auto bytes = platform::readFileBytes(limit);
            platform::writeFileSafely(
                limit, platform::formatRegistryFile(platform::parseRegistryFile(*bytes, limit)));
        });
    if (platform::readFileBytes(ours)->find("Morvane 1.5") != std::string::npos)
        state.SkipWithError("the uninstall entry is still there");
}

// deleteKey of a tree of 1000 subkeys beside one save of the store's bytes. Argument 1: the
// process has read the store before (1), as the uninstaller has by then, or not (0).
void BM_TreeDeleteBesideOneSave(benchmark::State& state) {
    const std::string text = storeText(static_cast<std::size_t>(state.range(0)), 1000);
    const std::string ours = bench::runFolder().file("tree.reg");
    const std::string limit = bench::runFolder().file("tree-limit.reg");
    const bool warm = state.range(1) != 0;
    std::optional<platform::Registry> registry;
    bench::timeInTurn(
        state,
        [&] {
            freshStore(ours, text);
            freshStore(limit, text);
            registry.emplace(ours);
            registry->setRootKey(platform::RootKey::CurrentUser);
            if (warm)
                registry->openKey("Software\\Bench", false);
        },
        [&] {
            if (!registry->deleteKey("Software\\Bench\\Tree"))
                state.SkipWithError("the tree was not deleted");
        },
        [&] { platform::writeFileSafely(limit, text); });
}

} // namespace

BENCHMARK(BM_UninstallBesideOneSave)
    ->Arg(1'600)
    ->Arg(16'000)
    ->Arg(160'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeDeleteBesideOneSave)
    ->ArgsProduct({{1'600, 16'000, 160'000}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
