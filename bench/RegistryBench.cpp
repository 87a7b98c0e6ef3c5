// The registry store without windows: parsing a store, deleting a key tree of 1000 subkeys, and
// the uninstall run's own work, each beside the least work with the same result.
#include "BenchData.h"
#include "RatioTable.h"
#include "platform/FileBytes.h"
#include "platform/Registry.h"
#include "platform/RegistryFile.h"
#include "platform/SafeFileWriter.h"
#include "uninstall/InstalledPaths.h"
#include "uninstall/UninstallRun.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

constexpr std::size_t kTreeSubkeys = 1000;

// Every line of the text found, as any reading of it has to.
std::size_t countLines(std::string_view text) {
    std::size_t lines = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++lines;
        p = static_cast<const char*>(lf) + 1;
    }
    return lines;
}

// deleteKey of a tree of 1000 subkeys beside one save of the store. `readFirst`: the process has
// read the store before, as the uninstaller has by the time it deletes; else the store is new to
// the process.
void addTreeDeleteRow(bool readFirst) {
    bench::RowDefinition definition(
        readFirst ? "tree_delete" : "tree_delete_unread",
        readFirst ? "Delete a key tree of 1000 subkeys (store read first)"
                  : "Delete a key tree of 1000 subkeys (store not read before)",
        "one safe save of the store's bytes");
    definition.goalAtMost(2).inKeys();
    if (!readFirst)
        definition.shownOnly(
            "the store's first reading parses it whole; the uninstaller has read it "
            "by the time it deletes (the row above)");
    bench::addRow(std::move(definition), bench::kRegistrySizes, [readFirst](bench::Row& row) {
        std::string text = bench::registryText(row.size(), kTreeSubkeys);
        const std::string store = row.file("registry.reg");
        std::optional<platform::Registry> registry;
        unsigned round = 0;
        bool deleted = false, gone = true;
        row.timePair({[&] {
                          bench::markRound(text, ++round);
                          bench::writeStore(store, text);
                          registry.emplace(store);
                          registry->setRootKey(platform::RootKey::CurrentUser);
                          if (readFirst)
                              registry->openKey("Software\\Bench", false);
                      },
                      [&] { deleted = registry->deleteKey(bench::kTreeKey); },
                      [&] { bench::writeStore(store, text); },
                      [&] { platform::writeFileSafely(store, text); },
                      [&] {
                          const auto left = platform::readFileBytes(store);
                          gone = gone && deleted && left &&
                                 left->find("Bench\\Tree") == std::string::npos;
                      }});
        if (!gone)
            row.wrong("the tree is still in the store");
    });
}

// The uninstaller's registry work without its window, in a process that has not read the store:
// the user folder lookups when the window opens, then the run.
void addUninstallCallsRow() {
    bench::addRow(
        bench::RowDefinition("uninstall_calls", "Uninstall: the run's registry and file work alone",
                             "the store read, parsed, formatted and safely written once")
            .goalAtMost(3)
            .gatedFromSize(16'000, "a small store's read and write cost less than the run's "
                                   "separate lookups and changes")
            .growthAtMost(12, 16'000)
            .inKeys(),
        bench::kRegistrySizes, [](bench::Row& row) {
            const bench::Installation installation = bench::makeInstallation(row.file("copy"));
            std::string text = bench::registryText(row.size(), 0, installation.home);
            const std::string store = row.file("registry.reg");
            unsigned round = 0;
            bool completed = true;
            row.timePair(
                {[&] {
                     bench::markRound(text, ++round);
                     bench::writeStore(store, text);
                     bench::placeInstalledFiles(installation);
                 },
                 [&] {
                     platform::Registry registry(store);
                     uninstall::InstalledPaths paths;
                     uninstall::locateInstallation(installation.program, registry, paths);
                     completed = uninstall::runUninstall(paths, registry).completed() && completed;
                 },
                 [&] { bench::writeStore(store, text); },
                 [&] { bench::readParseWriteStore(store); },
                 [&] { completed = completed && bench::isUninstalled(installation, store); }});
            if (!completed)
                row.wrong("the installation is still there");
        });
}

void addRows() {
    bench::addRow(
        bench::RowDefinition("registry_parse", "Parse a registry store",
                             "finding every line of the same text")
            .shownOnly("parsing builds a tree of keys and values, which a scan of the lines "
                       "does not; the row shows how the parse grows")
            .inKeys(),
        bench::kRegistrySizes, [](bench::Row& row) {
            const std::string text = bench::registryText(row.size());
            const std::string path = row.file("registry.reg");
            row.timePair(
                {{},
                 [&] { benchmark::DoNotOptimize(platform::parseRegistryFile(text, path)); },
                 {},
                 [&] { benchmark::DoNotOptimize(countLines(text)); }});
        });

    addTreeDeleteRow(true);
    addTreeDeleteRow(false);
    addUninstallCallsRow();
}

} // namespace

int main(int argc, char** argv) {
    addRows();
    return bench::runRows(argc, argv);
}
