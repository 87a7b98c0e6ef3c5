// The line list alone: loading a playlist file, the memory a load takes, and writing the list's
// text, each beside the least work with the same result.
#include "BenchData.h"
#include "RatioTable.h"
#include "platform/StringList.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The playlist file of the row's size, CR LF or LF line ends.
std::string playlistFile(const bench::Row& row, std::string_view lineEnd = "\r\n") {
    // Writes the file anew at each call and passes on its path.
    return bench::writePlaylistFile(row.file("list.m3u"), row.size(), lineEnd);
}

// The list is destroyed before the return, so a timing of this call includes freeing it, as the
// split limits include freeing their buffer.
void loadAndFree(const std::string& file) {
    platform::StringList list;
    list.loadFromFile(file);
    // Uses the list's count, so the compiler cannot drop the load as having no result.
    benchmark::DoNotOptimize(list.count());
}

// The file's bytes into a heap buffer in one read, then every line end found.
std::size_t readAndCount(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    const auto size = static_cast<std::size_t>(st.st_size);
    // Left uninitialised, so the limit does not pay for zeroing bytes that the read overwrites.
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes.get() + got, size - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    std::size_t lines = 0;
    const char* p = bytes.get();
    const char* const end = p + got;
    // Counts LFs, not lines: "a\nb" gives 1 here where readAndSplit() gives 2. With nothing left,
    // memchr() gets length 0 and returns null, which ends the loop.
    while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++lines;
        p = static_cast<const char*>(lf) + 1;
    }
    return lines;
}

void addLoadRow(bench::RowDefinition definition, std::function<void(const std::string&)> limit) {
    // `limit` is captured by value because the row's function is kept and runs later, after
    // addLoadRow() has returned.
    bench::addRow(std::move(definition), bench::kPlaylistSizes, [limit](bench::Row& row) {
        const std::string file = playlistFile(row);
        // Both sides read the same file, written before the timing starts.
        row.timePair({{}, [&] { loadAndFree(file); }, {}, [&] { limit(file); }});
    });
}

// The resident memory a load takes (`measure` of the file, in MiB) beside the file's size,
// three rounds.
void addMemoryRow(bench::RowDefinition definition, double (*measure)(const std::string& file)) {
    // `measure` is a plain function pointer, so the lambdas passed for it can capture nothing.
    bench::addRow(
        std::move(definition.goalAtMost(2)
                      .gatedFromSize(1'000'000, "small loads reuse pages the process already holds")
                      .inMemory()),
        bench::kPlaylistSizes, [measure](bench::Row& row) {
            const std::string file = playlistFile(row);
            // Divided by 1024 * 1024 to match the MiB of statusMiB(): a file of 77,000,000 bytes
            // is about 73.4.
            const double fileMiB = double(bench::fileSize(file)) / 1048576.0;
            for (int round = 0; round < 3; ++round)
                row.addValues(measure(file), fileMiB);
        });
}

// Opens with the same flags as the timed side that writes in pieces, so the two differ in how the
// bytes are handed out and written.
void writeOnce(const std::string& path, std::string_view bytes) {
    bench::writeFile(path, bytes);
}

// The list's text handed out in pieces and written to a file, against the same bytes at once.
void addTextRow(std::string id, std::string operation, std::string_view lineEnd) {
    // `lineEnd` is kept as a view until the row runs, so callers must pass text that lives that
    // long, as string literals do.
    bench::addRow(
        bench::RowDefinition(std::move(id), std::move(operation),
                             "the same bytes written to a file at once")
            .goalAtMost(1.5),
        bench::kPlaylistSizes, [lineEnd](bench::Row& row) {
            platform::StringList list;
            list.loadFromFile(playlistFile(row, lineEnd));
            // Taken before the timing, so the limit pays only for writing. Coming from the list
            // itself, it is what the pieces should add up to.
            const std::string text = list.text();
            const std::string ours = row.file("ours.m3u");
            const std::string plain = row.file("plain.m3u");
            row.timePair({{},
                          [&] {
                              const int fd = ::open(ours.c_str(),
                                                    O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                              // Asked for anew in each timed run, as the loop uses the pieces up.
                              // An empty piece marks the end.
                              auto pieces = list.textPieces();
                              for (std::string_view piece = pieces(); !piece.empty();
                                   piece = pieces())
                                  benchmark::DoNotOptimize(::write(fd, piece.data(), piece.size()));
                              ::close(fd);
                          },
                          {},
                          [&] { writeOnce(plain, text); }});
        });
}

void addRows() {
    // The first three rows time the same load and differ only in the limit: a split in huge pages,
    // a split in heap pages, and a bare count of LFs that builds no views.
    addLoadRow(
        bench::RowDefinition("load", "Load (the line list alone, freed again)",
                             "read into a buffer advised huge pages + split into views + free")
            .goalAtMost(1.1),
        [](const std::string& file) { bench::readAndSplit(file, bench::ReadBuffer::HugePages); });
    addLoadRow(bench::RowDefinition("load_vs_plain_read", "Load against a plain read",
                                    "read into a heap buffer + split into views + free")
                   .goalAtMost(0.6)
                   .gatedFromSize(1'000'000, "below 1M a heap buffer lies in pages already "
                                             "faulted in, so huge pages have nothing to save"),
               [](const std::string& file) { bench::readAndSplit(file, bench::ReadBuffer::Heap); });
    addLoadRow(bench::RowDefinition("load_vs_read_count", "Load against reading and counting lines",
                                    "read into a heap buffer + memchr every LF")
                   .goalAtMost(2),
               [](const std::string& file) { benchmark::DoNotOptimize(readAndCount(file)); });

    addMemoryRow(bench::RowDefinition("load_memory", "Load, peak memory", "the file's bytes"),
                 [](const std::string& file) {
                     // The order matters: note the present size, lower the peak to it, load, then
                     // read the peak. Without the reset, an earlier and larger peak would be read.
                     // If 50 MiB rises to 170 during the load, the result is 120, even though the
                     // list is freed by then.
                     const double before = bench::statusMiB("VmRSS:");
                     bench::resetPeakMemory();
                     loadAndFree(file);
                     return bench::statusMiB("VmHWM:") - before;
                 });
    addMemoryRow(bench::RowDefinition("loaded_memory", "Load, memory the loaded list holds",
                                      "the file's bytes"),
                 [](const std::string& file) {
                     ::malloc_trim(0);
                     // Read after malloc_trim() has given free heap memory back to the system.
                     // Otherwise the load could reuse pages the process already holds, and the
                     // growth would look too small.
                     const double before = bench::statusMiB("VmRSS:");
                     platform::StringList list;
                     list.loadFromFile(file);
                     // Worked out while the list is still alive, since locals are destroyed only
                     // after the return value is computed. The result is therefore what the loaded
                     // list holds, not the peak.
                     return bench::statusMiB("VmRSS:") - before;
                 });

    bench::addRow(bench::RowDefinition("save_list", "Save the list safely (no window)",
                                       "temporary file + one write + fsync + rename over a file of "
                                       "the same size + fsync of the folder")
                      .goalAtMost(1.1),
                  bench::kPlaylistSizes, [](bench::Row& row) {
                      platform::StringList list;
                      list.loadFromFile(playlistFile(row));
                      const std::string text = list.text();
                      const std::string ours = row.file("ours.m3u");
                      const std::string limit = row.file("limit.m3u");
                      // Both targets exist at full size before the first round, so each timed save
                      // replaces a file of the same size.
                      bench::writeFile(ours, text);
                      bench::writeFile(limit, text);
                      // Run ahead of both sides, so that neither fsync has to carry data left
                      // unwritten by the other or by the setup.
                      const auto flush = [] { ::sync(); };
                      // The limit can run again and again: its rename moves the temporary file
                      // away, so the next exclusive create succeeds.
                      row.timePair({flush, [&] { list.saveToFile(ours); }, flush,
                                    [&] { bench::writeSafelyByHand(limit, text); }});
                  });

    // The same row for both kinds of line end; the ids must differ to tell the two apart.
    addTextRow("text_pieces", "Write the list's text in pieces (loaded from CR LF)", "\r\n");
    addTextRow("text_pieces_lf", "Write the list's text in pieces (loaded from LF)", "\n");
}

} // namespace

int main(int argc, char** argv) {
    // Only describes the rows; the playlist files are written when runRows() runs them.
    addRows();
    return bench::runRows(argc, argv);
}
