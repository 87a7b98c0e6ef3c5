// The playlist commands on a list of a million entries, each beside the time of reading the
// playlist file's bytes: Open (read and rebuild), Remove of a selection, a move.
#include "TempFolder.h"
#include "editor/MainWindow.h"
#include "editor/PlaylistView.h"
#include "platform/Application.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/RunningProgram.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QToolButton>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t Entries = 1'000'000;

// The file is written on the first call, and later calls only return its path. The benchmarks that
// call this share one file and so work on the same entries.
const std::string& PlaylistFile() {
    static const std::string path = [] {
        const std::string file = bench::runFolder().file("1m.m3u");
        std::string text;
        // Lines end in CR LF. Entry 1000, for example, is /home/user/Music/Artist 23/Album 8/Track
        // 1000.mp3, since 1000 % 977 is 23 and 1000 % 31 is 8.
        for (std::size_t i = 0; i < Entries; ++i)
            text += "/home/user/Music/Artist " + std::to_string(i % 977) + "/Album " +
                    std::to_string(i % 31) + "/Track " + std::to_string(i) + ".mp3\r\n";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller gets the path.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }();
    return path;
}

// One window for all benchmarks here. It is held by a plain pointer and not deleted: a static
// object would be destroyed after main has returned, when the application object is already gone.
editor::MainWindow& Form() {
    static editor::MainWindow* form = [] {
        auto* f = new editor::MainWindow;
        f->resize(509, 376);
        f->show();
        // Handles the events of showing the window now, so that they don't fall into the first
        // timed command.
        QCoreApplication::processEvents();
        return f;
    }();
    return *form;
}

// A command's time includes the view's own work that it causes (layout, paint).
void Settle() {
    QCoreApplication::processEvents();
}

// Fills the playlist directly, without the Open command and its dialog. The list view has to be
// rebuilt by hand afterwards, or its rows would not match the playlist.
void Load(editor::MainWindow& form) {
    form.document().playlist.loadFromFile(PlaylistFile());
    form.rebuildListView();
    Settle();
}

void BM_ReadPlaylistBytes(benchmark::State& state) {
    const std::string& file = PlaylistFile();
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        // The buffer is allocated and zeroed anew in each iteration, so that cost is part of the
        // time.
        std::string bytes(std::filesystem::file_size(file), '\0');
        std::size_t got = 0;
        // A read may return fewer bytes than asked for, so it is repeated from where the last one
        // ended. Zero (end of file) or a negative result (an error) ends the loop.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_ReadPlaylistBytes)->Unit(benchmark::kMillisecond);

void BM_OpenPlaylist(benchmark::State& state) {
    editor::MainWindow& form = Form();
    for (auto _ : state) {
        // Each click needs an answer of its own, queued before the click.
        platform::fileDialogSeam().queueAnswer(
            platform::FileDialogAnswer::accept({PlaylistFile()}));
        form.toolbarButton(editor::ToolbarCommand::Open)->click();
        Settle();
    }
    // Looks at the list only after the last iteration, and at its count, not its text.
    if (form.document().playlist.count() != Entries)
        state.SkipWithError("the playlist was not loaded");
    platform::fileDialogSeam().reset();
}
BENCHMARK(BM_OpenPlaylist)->Unit(benchmark::kMillisecond);

// Remove with every `step`-th row selected (step 1: all of them, by one range).
void BM_RemoveSelection(benchmark::State& state) {
    editor::MainWindow& form = Form();
    const auto step = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Remove shortens the list, so each iteration starts from the full list again, with the
        // clock stopped.
        Load(form);
        QItemSelection selection;
        const QAbstractItemModel* model = form.playlistView()->model();
        if (step == 1) {
            selection.select(model->index(0, 0), model->index(static_cast<int>(Entries) - 1, 0));
        } else {
            // One range for each selected row: 500,000 ranges for step 2 and 100,000 for step 10,
            // against the single range of step 1.
            for (int row = 0; row < static_cast<int>(Entries); row += step)
                selection.select(model->index(row, 0), model->index(row, 0));
        }
        form.playlistView()->selectionModel()->select(selection, QItemSelectionModel::Select);
        // Handles the events that the selection causes before the clock starts again.
        Settle();
        state.ResumeTiming();
        form.toolbarButton(editor::ToolbarCommand::Remove)->click();
        Settle();
    }
    // Rows 0, step, 2 * step and so on were removed, which is Entries / step rounded up. Step 10
    // removes (1,000,000 + 9) / 10 = 100,000 and leaves 900,000.
    const std::size_t expected = step == 1 ? 0 : Entries - (Entries + step - 1) / step;
    if (form.document().playlist.count() != expected)
        state.SkipWithError("wrong number of entries left");
}
BENCHMARK(BM_RemoveSelection)->Arg(1)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

// Move Up of the first entry (to the end) and of one in the middle.
void BM_MoveUp(benchmark::State& state) {
    editor::MainWindow& form = Form();
    // Loaded once, outside the loop: a move changes the order but not the number of entries, so
    // `row` stays valid throughout.
    Load(form);
    const int row = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // The Select flag below adds to what is selected, so a selection left by the previous move
        // must go first.
        form.playlistView()->selectionModel()->clearSelection();
        form.playlistView()->selectionModel()->select(form.playlistView()->model()->index(row, 0),
                                                      QItemSelectionModel::Select |
                                                          QItemSelectionModel::Rows);
        Settle();
        state.ResumeTiming();
        form.toolbarButton(editor::ToolbarCommand::MoveUp)->click();
        Settle();
    }
}
BENCHMARK(BM_MoveUp)->Arg(0)->Arg(static_cast<int>(Entries / 2))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when it is made. A
    // value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application application(argc, argv);
    // Keep the bench's settings file out of the build folder.
    platform::testing::setRunningProgramPath(bench::runFolder().file("Morvane"));
    // Both seams are switched before any benchmark runs, since nobody is there to answer a real
    // dialog.
    platform::messageBoxSeam().setScripted(true);
    platform::fileDialogSeam().setScripted(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
