// The uninstaller on registry stores of 1.6k, 16k and 160k keys: its window opened (it looks up
// the user's folders) and its run, beside reading, parsing and safely writing the same store
// once.
#include "BenchData.h"
#include "RatioTable.h"
#include "UninstallWindowDriver.h"
#include "WindowRows.h"

#include <cstdlib>
#include <optional>

namespace {

void addRows() {
    bench::addRow(bench::RowDefinition("uninstall", "Uninstall: window opened and run",
                                       "the store read, parsed, formatted and safely written once")
                      .goalAtMost(3)
                      .gatedFromSize(16'000, "the window's own fixed cost is more than reading and "
                                             "writing a small store")
                      .growthAtMost(12, 16'000)
                      .inKeys(),
                  bench::kRegistrySizes, [](bench::Row& row) {
                      const bench::Installation installation =
                          bench::makeInstallation(row.file("copy"));
                      // The 0 asks for a text without the key tree that the delete rows use. The
                      // text is not const because markRound is given it anew in each round.
                      std::string text = bench::registryText(row.size(), 0, installation.home);
                      // UninstallWindowDriver takes just the program's path, so the store's path
                      // goes through the environment, set before the first window is made and
                      // removed once the rounds are over.
                      const std::string store = row.file("registry.reg");
                      ::setenv("MORVANE_REGISTRY", store.c_str(), 1);
                      // Empty until the measured step builds the window in it, so that opening
                      // counts together with the run.
                      std::optional<bench::UninstallWindowDriver> window;
                      unsigned round = 0;
                      bool wrong = false;
                      row.timePair({[&] {
                                        // A store new to the process, as the uninstaller meets it.
                                        bench::markRound(text, ++round);
                                        bench::writeStore(store, text);
                                        // A run takes the installation away, so its files have to
                                        // be put back before the next one.
                                        bench::placeInstalledFiles(installation);
                                    },
                                    [&] {
                                        window.emplace(installation.program);
                                        window->uninstall();
                                    },
                                    [&] { bench::writeStore(store, text); },
                                    [&] { bench::readParseWriteStore(store); },
                                    [&] {
                                        // Destroyed before the check, so that no window is alive
                                        // while the store and the files are looked at, and the
                                        // next round starts without one.
                                        window.reset();
                                        // Both sides write to the one store path, so the check
                                        // speaks of the uninstaller's run only before the text is
                                        // written back for the other side. The flag keeps later
                                        // rounds from reporting again.
                                        if (!wrong && !bench::isUninstalled(installation, store)) {
                                            wrong = true;
                                            row.wrong("the installation is still there");
                                        }
                                    }});
                      ::unsetenv("MORVANE_REGISTRY");
                  });
}

} // namespace

int main(int argc, char** argv) {
    // addRows is handed over instead of called, so runWindowRows decides when the rows are made.
    return bench::runWindowRows(argc, argv, addRows);
}
