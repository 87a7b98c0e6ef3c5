// The registry store through the platform's API: parsing a store, and deleting a key tree of
// 1000 subkeys, each beside the least work with the same result.
#include "BenchData.h"
#include "RatioTable.h"
#include "platform/FileBytes.h"
#include "platform/Registry.h"
#include "platform/RegistryFile.h"
#include "platform/SafeFileWriter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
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

// The store as `text` again, flushed, so that neither side pays for the other's writes.
void freshStore(const std::string& store, const std::string& text) {
    bench::writeFile(store, text);
    ::sync();
}

void addRows() {
    bench::addRow(
        bench::RowSpec("registry_parse", "Parse a registry store",
                       "finding every line of the same text")
            .shownOnly("parsing builds a tree of keys and values, which a scan of "
                       "the lines does not; its growth is gated")
            .growthAtMost(12, 16'000)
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

    bench::addRow(bench::RowSpec("tree_delete",
                                 "Delete a key tree of 1000 subkeys (store read first)",
                                 "one safe save of the store's bytes")
                      .goalAtMost(2)
                      .inKeys(),
                  bench::kRegistrySizes, [](bench::Row& row) {
                      const std::string text = bench::registryText(row.size(), kTreeSubkeys);
                      const std::string store = row.file("registry.reg");
                      platform::Registry registry(store);
                      registry.setRootKey(platform::RootKey::CurrentUser);
                      bool deleted = false, gone = true;
                      row.timePair({[&] {
                                        freshStore(store, text);
                                        // As the uninstaller has by then: the store read once.
                                        registry.openKey("Software\\Bench", false);
                                    },
                                    [&] { deleted = registry.deleteKey(bench::kTreeKey); },
                                    [&] { freshStore(store, text); },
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

} // namespace

int main(int argc, char** argv) {
    addRows();
    return bench::runRows(argc, argv);
}
