// The uninstaller on registry stores of 1.6k, 16k and 160k keys: its window opened (it looks up
// the user's folders) and its run, beside reading, parsing and safely writing the same store
// once.
#include "BenchData.h"
#include "RatioTable.h"
#include "UninstallWindowDriver.h"
#include "WindowRows.h"
#include "platform/FileBytes.h"
#include "platform/RegistryFile.h"
#include "platform/SafeFileWriter.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

void addRows() {
    bench::addRow(
        bench::RowSpec("uninstall", "Uninstall: window opened and run",
                       "the store read, parsed, formatted and safely written once")
            .goalAtMost(3)
            .gatedFromSize(16'000, "the window's own fixed cost is more than reading and "
                                   "writing a small store")
            .growthAtMost(12, 16'000)
            .inKeys(),
        bench::kRegistrySizes, [](bench::Row& row) {
            const std::string home = row.file("home");
            const std::string install = row.file("install");
            std::filesystem::create_directories(home + "/Desktop");
            std::filesystem::create_directories(install);
            const std::string text = bench::registryText(row.size(), 0, home);
            const std::string store = row.file("registry.reg");
            ::setenv("MORVANE_REGISTRY", store.c_str(), 1);
            const auto freshStore = [&] {
                bench::writeFile(store, text);
                ::sync();
            };
            std::optional<bench::UninstallWindowDriver> window;
            bool wrong = false;
            row.timePair(
                {[&] {
                     freshStore();
                     bench::writeFile(install + "/Morvane.exe", "program");
                     bench::writeFile(install + "/setup.log", "Morvane.exe\r\nUninstall\r\n");
                 },
                 [&] {
                     window.emplace(install + "/Uninstall");
                     window->uninstall();
                 },
                 freshStore,
                 [&] {
                     const std::string bytes = *platform::readFileBytes(store);
                     const platform::RegistryTree tree = platform::parseRegistryFile(bytes, store);
                     platform::writeFileSafely(store, platform::formatRegistryFile(tree));
                 },
                 [&] {
                     window.reset();
                     const auto left = platform::readFileBytes(store);
                     if (!wrong && (std::filesystem::exists(install + "/Morvane.exe") || !left ||
                                    left->find("Uninstall\\Morvane 1.5]") != std::string::npos)) {
                         wrong = true;
                         row.wrong("the installation is still there");
                     }
                 }});
            ::unsetenv("MORVANE_REGISTRY");
        });
}

} // namespace

int main(int argc, char** argv) {
    return bench::runWindowRows(argc, argv, addRows);
}
