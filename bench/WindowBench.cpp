// The main window's playlist commands as the user gives them: Open until the list is painted,
// the memory an open playlist holds, Save (Ctrl+S), the list rebuilt, Remove and Move Up, each
// beside the least work that reads the same playlist.
#include "BenchData.h"
#include "MainWindowDriver.h"
#include "PaintCounter.h"
#include "RatioTable.h"
#include "WindowRows.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace {

const char* const kReadAndSplit = "read into a heap buffer + split into views + free";
// What the small sizes cannot beat: the window paints its visible rows, a few milliseconds of
// text shaping, whatever the list's length.
const char* const kFixedPaint =
    "painting the visible rows costs a few ms at any size, more than reading a small file";

// One window serves all the rows of the process, so what a row leaves in the list is there when
// the next one starts. That is why the rows that open a playlist here end with emptyList().
bench::MainWindowDriver& mainWindow() {
    return bench::MainWindowDriver::shared();
}

// An empty list, all its events handled.
void emptyList() {
    mainWindow().newList();
    QCoreApplication::processEvents();
}

// The paint count is read before open(), so that a paint which comes while the file is still being
// opened also ends the wait. Read afterwards, the count could include that paint already, and the
// wait would be for another one.
void openAndPaint(const std::string& file) {
    const bench::PaintCounter counter(mainWindow().list()->viewport());
    const int before = counter.paints();
    mainWindow().open(file);
    counter.waitForPaintAfter(before);
}

// `wrong` belongs to the calling row and lives through its rounds: the first mismatch is reported
// and later ones are not.
void checkCount(bench::Row& row, std::size_t expected, bool& wrong) {
    if (!wrong && mainWindow().count() != expected) {
        wrong = true;
        row.wrong(std::to_string(mainWindow().count()) + " entries, not " +
                  std::to_string(expected));
    }
}

void limitRead(const std::string& file) {
    bench::readAndSplit(file, bench::ReadBuffer::Heap);
}

// The argument that makes the program the fresh process of the memory row.
constexpr std::string_view kMemoryChild = "--open-memory";

// In a fresh process: the window shown, then `file` opened and painted. Prints the resident
// size in MiB before and after. The empty window has painted a list once: its fonts and glyph
// caches are the window's, not the playlist's.
int printOpenMemory(const std::string& file) {
    const std::string one = file + ".one.m3u";
    bench::writePlaylistFile(one, 1);
    openAndPaint(one);
    emptyList();
    // Taken with the list empty again, so that the single entry is not part of the base but the
    // memory its painting needed is.
    const double empty = bench::statusMiB("VmRSS:");
    openAndPaint(file);
    // The parent reads exactly these two numbers from the pipe, in this order: before, then after.
    std::printf("%f %f\n", empty, bench::statusMiB("VmRSS:"));
    // An empty list after the open gives exit status 1, which the parent sees through pclose and
    // reports as a failed row.
    return mainWindow().count() == 0;
}

void addOpenRows() {
    bench::addRow(
        bench::RowDefinition("open_memory", "Memory the open playlist holds (fresh process)",
                             "the file's bytes")
            .goalAtMost(1.3)
            .gatedFromSize(1'000'000, "a small file's bytes are within the noise of "
                                      "the window's own memory")
            .inMemory(),
        bench::kPlaylistSizes, [](bench::Row& row) {
            const std::string file = bench::writePlaylistFile(row.file("list.m3u"), row.size());
            // In MiB, the unit the child prints, so that the ratio of the two is a plain number.
            const double fileMiB = double(bench::fileSize(file)) / 1048576.0;
            std::string command = "'";
            // The link names the running program itself, so the child is this same benchmark. The
            // quotes keep a path with spaces in one piece; main then gets three arguments: the
            // program, the switch and the file.
            command.append(std::filesystem::read_symlink("/proc/self/exe").string())
                .append("' ")
                .append(kMemoryChild)
                .append(" '")
                .append(file)
                .append("'");
            // Each round starts a process of its own, because memory that an earlier open left
            // behind would make the next one's growth look smaller.
            for (int round = 0; round < 3; ++round) {
                FILE* child = ::popen(command.c_str(), "r");
                double empty = 0, opened = 0;
                // Read before pclose, which waits for the child to end and closes the pipe.
                const bool read = child && std::fscanf(child, "%lf %lf", &empty, &opened) == 2;
                // `read` stands last on purpose: pclose has to run for every child that was
                // started, also when its output could not be parsed. Tested earlier, it would skip
                // the pclose and leave the child and its pipe behind.
                if (!child || ::pclose(child) != 0 || !read) {
                    row.wrong("the fresh process did not open the playlist");
                    return;
                }
                // The growth alone is set against the file: 20 MiB before and 80 after is 60,
                // which beside a file of 50 MiB is 1.2, within the goal of 1.3.
                row.addValues(opened - empty, fileMiB);
            }
        });

    bench::addRow(bench::RowDefinition("open_painted", "Open (Ctrl+O) until the list is painted",
                                       kReadAndSplit)
                      .goalAtMost(1.5)
                      .gatedFromSize(1'000'000, kFixedPaint),
                  bench::kPlaylistSizes, [](bench::Row& row) {
                      const std::string file =
                          bench::writePlaylistFile(row.file("list.m3u"), row.size());
                      bool wrong = false;
                      // The list is emptied before each open; otherwise the open would also pay
                      // for dropping the entries of the round before.
                      row.timePair({emptyList,
                                    [&] { openAndPaint(file); },
                                    {},
                                    [&] { limitRead(file); },
                                    [&] { checkCount(row, row.size(), wrong); }});
                      emptyList();
                  });

    bench::addRow(
        bench::RowDefinition("rebuild", "Rebuild the visible list until painted", kReadAndSplit)
            .goalAtMost(0.5)
            .gatedFromSize(1'000'000, kFixedPaint),
        bench::kPlaylistSizes, [](bench::Row& row) {
            const std::string file = bench::writePlaylistFile(row.file("list.m3u"), row.size());
            // Opened once for all rounds: a rebuild keeps the playlist, so the rounds need no
            // preparation and the first function stays empty.
            openAndPaint(file);
            row.timePair({{},
                          [&] {
                              const bench::PaintCounter counter(mainWindow().list()->viewport());
                              // Counted before the rebuild for the same reason as in openAndPaint.
                              const int before = counter.paints();
                              mainWindow().rebuildList();
                              counter.waitForPaintAfter(before);
                          },
                          {},
                          [&] { limitRead(file); }});
            emptyList();
        });
}

// The lambda keeps `lineEnd` as a view and uses it when the row runs, so callers must pass text
// that lives that long, as the string literals in addRows do.
void addSaveRow(std::string id, std::string operation, std::string_view lineEnd) {
    bench::addRow(bench::RowDefinition(std::move(id), std::move(operation),
                                       "temporary file + one write + fsync + rename over a file of "
                                       "the same size + fsync of the folder")
                      .goalAtMost(1.1),
                  bench::kPlaylistSizes, [lineEnd](bench::Row& row) {
                      const std::string file =
                          bench::writePlaylistFile(row.file("list.m3u"), row.size(), lineEnd);
                      openAndPaint(file);
                      const std::string text = mainWindow().text();
                      const std::string limit = row.file("limit.m3u");
                      // Both files start with the text that the save is expected to write, so that
                      // already the first save replaces a file of the same size, as the limit
                      // does.
                      bench::writeFile(file, text);
                      bench::writeFile(limit, text);
                      // Run ahead of both sides, so that neither one's fsync has to wait for data
                      // written earlier.
                      const auto flush = [] { ::sync(); };
                      bool wrong = false;
                      row.timePair({flush,
                                    [] {
                                        mainWindow().save();
                                        QCoreApplication::processEvents();
                                    },
                                    flush, [&] { bench::writeSafelyByHand(limit, text); },
                                    [&] {
                                        // Compares the length alone, not the content, with the
                                        // text taken from the window before the rounds.
                                        if (!wrong && bench::fileSize(file) != text.size()) {
                                            wrong = true;
                                            row.wrong("the saved file has another size");
                                        }
                                    }});
                      emptyList();
                  });
}

// Selects every `step`-th row (all of them for 1, as one range).
void selectEvery(int step) {
    QAbstractItemView* list = mainWindow().list();
    const QAbstractItemModel* model = list->model();
    const int rows = model->rowCount();
    QItemSelection selection;
    if (step == 1) {
        selection.select(model->index(0, 0), model->index(rows - 1, 0));
    } else {
        // One range for each chosen row: 25 rows with step 10 give the rows 0, 10 and 20.
        for (int row = 0; row < rows; row += step)
            selection.select(model->index(row, 0), model->index(row, 0));
    }
    // Plain Select: with Rows, the model merges 500,000 ranges one by one against each other.
    list->selectionModel()->select(selection, QItemSelectionModel::Select);
    // Handles the events the selection caused now, so that they do not fall into the time of the
    // command that follows.
    QCoreApplication::processEvents();
}

const char* const kCommandLimit = "read into a heap buffer + split into views + free (the "
                                  "least an Open does)";
const char* const kSmallCommand = "a command's fixed cost (the repaint) is more than reading "
                                  "a small file";

void addRemoveRow(std::string id, std::string operation, int step) {
    bench::addRow(bench::RowDefinition(std::move(id), std::move(operation), kCommandLimit)
                      .goalAtMost(3)
                      .gatedFromSize(1'000'000, kSmallCommand),
                  bench::kPlaylistSizes, [step](bench::Row& row) {
                      const std::string file =
                          bench::writePlaylistFile(row.file("list.m3u"), row.size());
                      // The number of selected rows is the size divided by the step, rounded up,
                      // because row 0 is always among them. For 25 rows and step 10 that is (25 +
                      // 9) / 10 = 3, so 22 are kept.
                      const std::size_t kept =
                          step == 1 ? 0 : row.size() - (row.size() + step - 1) / step;
                      bool wrong = false;
                      row.timePair({[&] {
                                        // Remove takes entries out of the list, so each round
                                        // opens the file again, and selects only then, on the rows
                                        // just loaded.
                                        openAndPaint(file);
                                        selectEvery(step);
                                    },
                                    [] {
                                        mainWindow().remove();
                                        // Inside the measured step, so that the events the command
                                        // leaves waiting, such as a repaint, count as part of it.
                                        QCoreApplication::processEvents();
                                    },
                                    {},
                                    [&] { limitRead(file); },
                                    [&] { checkCount(row, kept, wrong); }});
                      emptyList();
                  });
}

void addMoveRow(std::string id, std::string operation, bool middle) {
    bench::addRow(
        bench::RowDefinition(std::move(id), std::move(operation), kCommandLimit)
            .goalAtMost(3)
            .gatedFromSize(1'000'000, kSmallCommand),
        bench::kPlaylistSizes, [middle](bench::Row& row) {
            const std::string file = bench::writePlaylistFile(row.file("list.m3u"), row.size());
            // Opened once: a move changes the order but not the number of entries, so the next
            // round can go on with the same list.
            openAndPaint(file);
            // The middle of 1,000 entries is row 500. The position stays the same in all rounds,
            // whichever entry has come to stand there.
            const int at = middle ? static_cast<int>(row.size() / 2) : 0;
            row.timePair({[&] {
                              QAbstractItemView* list = mainWindow().list();
                              // Select adds to what is selected, so without the clearing a row
                              // still selected from an earlier round would be moved along with
                              // this one.
                              list->selectionModel()->clearSelection();
                              list->selectionModel()->select(list->model()->index(at, 0),
                                                             QItemSelectionModel::Select |
                                                                 QItemSelectionModel::Rows);
                              QCoreApplication::processEvents();
                          },
                          [] {
                              mainWindow().moveUp();
                              QCoreApplication::processEvents();
                          },
                          {},
                          [&] { limitRead(file); }});
            emptyList();
        });
}

void addRows() {
    addOpenRows();
    addSaveRow("save", "Save (Ctrl+S), list loaded from CR LF", "\r\n");
    addSaveRow("save_lf", "Save (Ctrl+S), list loaded from LF", "\n");
    addRemoveRow("remove_all", "Remove, every row selected", 1);
    addRemoveRow("remove_every_10th", "Remove, every 10th row selected", 10);
    addRemoveRow("remove_every_2nd", "Remove, every other row selected", 2);
    addMoveRow("move_up_first", "Move Up of the first entry (to the end)", false);
    addMoveRow("move_up_middle", "Move Up of the middle entry", true);
}

} // namespace

int main(int argc, char** argv) {
    // Asked before anything else, because the child of the memory row must open its one file and
    // end; as an ordinary run it would start on the rows itself. Comparing with a string_view
    // compares the characters, not the pointers.
    if (argc == 3 && argv[1] == kMemoryChild)
        return bench::runWindowProgram(argc, argv, [&] { return printOpenMemory(argv[2]); });
    return bench::runWindowRows(argc, argv, addRows);
}
