// RebuildListView of a playlist of a million entries (model reset and the views' relayout)
// against reading that playlist from its file.
#include "TempFolder.h"
#include "editor/MainWindow.h"
#include "editor/PlaylistView.h"
#include "platform/Application.h"
#include "platform/RunningProgram.h"
#include "platform/StringList.h"

#include <QListView>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int Entries = 1'000'000;

const std::string& PlaylistFile() {
    static const std::string path = [] {
        const std::string file = bench::runFolder().file("1m.m3u");
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < Entries; ++i)
            out << "/home/user/Music/Artist " << i % 997 << "/Album " << i % 31 << "/Track " << i
                << ".mp3\r\n";
        return file;
    }();
    return path;
}

void BM_LoadPlaylist(benchmark::State& state) {
    platform::StringList playlist;
    for (auto _ : state) {
        playlist.loadFromFile(PlaylistFile());
        benchmark::DoNotOptimize(playlist.count());
    }
    state.counters["entries"] = static_cast<double>(playlist.count());
}
BENCHMARK(BM_LoadPlaylist)->Unit(benchmark::kMillisecond);

void BM_RebuildListView(benchmark::State& state) {
    editor::MainWindow form;
    form.show();
    form.document().playlist.loadFromFile(PlaylistFile());
    for (auto _ : state) {
        form.rebuildListView();
        // The relayout that the reset leaves for later, done now so that it is measured.
        form.playlistView()->doItemsLayout();
        form.hiddenList()->doItemsLayout();
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = form.playlistView()->model()->rowCount();
}
BENCHMARK(BM_RebuildListView)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application application(argc, argv);
    // Keep the bench's settings file out of the build folder.
    platform::testing::setRunningProgramPath(bench::runFolder().file("Morvane"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
