// Load and save of playlists beside the limits of the machine: reading the file's bytes and
// finding every line end with memchr; writing the same bytes once to a file. Each iteration
// runs the limit and the operation one after the other, so the ratio compares like with like.
// Memory: every heap allocation is counted, and the peak while loading is set against the size
// of the file.
#include "InTurn.h"
#include "TempFolder.h"
#include "platform/SafeFileWriter.h"
#include "platform/StringList.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void noteAllocation(void* p) {
    const std::size_t now = liveBytes += malloc_usable_size(p);
    std::size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

// The replaced operators pair malloc with free, which the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    noteAllocation(p);
    return p;
}
void operator delete(void* p) noexcept {
    if (p) {
        liveBytes -= malloc_usable_size(p);
        std::free(p);
    }
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

using Clock = std::chrono::steady_clock;

// A library of audio files: paths of 60 to 90 bytes.
std::string MakeEntry(std::mt19937_64& random) {
    static const char* const roots[] = {"/home/anna/Music/", "/srv/media/audio/",
                                        "/mnt/nas/Music Library/", "/home/jo/Mods/"};
    static const char* const kinds[] = {".mp3", ".xm", ".s3m", ".mod", ".wav", ".mid", ".it"};
    static const char letters[] =
        "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ-_0123456789";
    const std::size_t length = 60 + random() % 31;
    std::string entry = roots[random() % 4];
    const char* kind = kinds[random() % 7];
    const std::size_t folder = entry.size() + (length - entry.size() - std::strlen(kind)) / 2;
    while (entry.size() + std::strlen(kind) < length) {
        entry += entry.size() == folder ? '/' : letters[random() % (sizeof letters - 1)];
    }
    return entry + kind;
}

// The write limit: the same bytes once to a file, optionally flushed to the disk.
void WriteOnce(const std::string& path, std::string_view bytes, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    if (sync)
        ::fsync(fd);
    ::close(fd);
}

class Data {
public:
    static Data& Get() {
        static Data data;
        return data;
    }
    // The playlist file of `count` entries (made once), with CR LF line ends as the editor
    // writes them, or LF as most other programs do.
    const std::string& File(std::size_t count, bool lf = false) {
        auto& path = files_[{count, lf}];
        if (path.empty()) {
            std::mt19937_64 random(count);
            std::string text;
            for (std::size_t i = 0; i < count; ++i)
                text.append(MakeEntry(random)).append(lf ? "\n" : "\r\n");
            path = folder_.file("list-" + std::to_string(count) + (lf ? "-lf" : "") + ".m3u");
            WriteOnce(path, text, false);
        }
        return path;
    }
    std::string Scratch(const char* name) const { return folder_.file(name); }

private:
    Data() = default;
    bench::TempFolder folder_;
    std::map<std::pair<std::size_t, bool>, std::string> files_;
};

std::size_t FileSize(const std::string& path) {
    return std::filesystem::file_size(path);
}

// The read limit: the file's bytes into memory in one read, then every line end found.
std::size_t ReadAndScan(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    const auto size = static_cast<std::size_t>(st.st_size);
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
    while (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++lines;
        p = static_cast<const char*>(lf) + 1;
    }
    benchmark::DoNotOptimize(bytes.get());
    return lines;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void SetCounters(benchmark::State& state, double limit, double measured, std::size_t bytes) {
    state.counters["limit_ms"] = 1e3 * limit / static_cast<double>(state.iterations());
    state.counters["ratio"] = measured / limit;
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
}

void BM_Load(benchmark::State& state) {
    const std::string& file = Data::Get().File(static_cast<std::size_t>(state.range(0)));
    double limit = 0, load = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(ReadAndScan(file));
        const auto t1 = Clock::now();
        {
            platform::StringList list;
            list.loadFromFile(file);
            benchmark::DoNotOptimize(list.count());
            const auto t2 = Clock::now();
            state.SetIterationTime(Seconds(t2 - t1));
            limit += Seconds(t1 - t0);
            load += Seconds(t2 - t1);
        }
    }
    SetCounters(state, limit, load, FileSize(file));
}

// The save's own work: the list's text handed out in pieces and written to a file, against
// the same bytes written at once. Argument 1: 0 for a list loaded from CR LF text (written as
// it lies in memory), 1 for one loaded from LF text (every line copied).
void BM_SaveText(benchmark::State& state) {
    const std::string& file =
        Data::Get().File(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    platform::StringList list;
    list.loadFromFile(file);
    const std::string text = list.text();
    const std::string target = Data::Get().Scratch("saved.m3u");
    const std::string plain = Data::Get().Scratch("plain.m3u");
    double limit = 0, save = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        WriteOnce(plain, text, false);
        const auto t1 = Clock::now();
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        auto pieces = list.textPieces();
        for (std::string_view piece = pieces(); !piece.empty(); piece = pieces())
            benchmark::DoNotOptimize(::write(fd, piece.data(), piece.size()));
        ::close(fd);
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t2 - t1));
        limit += Seconds(t1 - t0);
        save += Seconds(t2 - t1);
    }
    SetCounters(state, limit, save, text.size());
}

// The whole saveToFile: temporary file, rename and folder flush, without (`sync` false) or
// with its fsync calls, against a plain write without or with fsync.
void Save(benchmark::State& state, bool sync) {
    const std::string& file = Data::Get().File(static_cast<std::size_t>(state.range(0)));
    platform::StringList list;
    list.loadFromFile(file);
    const std::string text = list.text();
    const std::string target = Data::Get().Scratch("saved.m3u");
    const std::string plain = Data::Get().Scratch("plain.m3u");
    WriteOnce(target, text, false);
    if (!sync)
        platform::testing::setSyncFunction([](int) { return 0; });
    double limit = 0, save = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        WriteOnce(plain, text, sync);
        const auto t1 = Clock::now();
        list.saveToFile(target);
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t2 - t1));
        limit += Seconds(t1 - t0);
        save += Seconds(t2 - t1);
    }
    platform::testing::setSyncFunction({});
    SetCounters(state, limit, save, text.size());
}

void BM_SaveWithoutFsync(benchmark::State& state) {
    Save(state, false);
}
void BM_SaveWithFsync(benchmark::State& state) {
    Save(state, true);
}

// Heap in use at the peak of a load and once it is done, against the file's size.
void BM_LoadMemory(benchmark::State& state) {
    const std::string& file = Data::Get().File(static_cast<std::size_t>(state.range(0)));
    const double size = static_cast<double>(FileSize(file));
    double peak = 0, kept = 0;
    for (auto _ : state) {
        const std::size_t base = liveBytes.load();
        peakBytes = base;
        platform::StringList list;
        list.loadFromFile(file);
        peak = static_cast<double>(peakBytes.load() - base);
        kept = static_cast<double>(liveBytes.load() - base);
        benchmark::DoNotOptimize(list.count());
    }
    state.counters["file_MB"] = size / 1e6;
    state.counters["peak_ratio"] = peak / size;
    state.counters["kept_ratio"] = kept / size;
}

// The least work that gives the lines of a file: its bytes read in one piece into a fresh
// buffer (ordinary pages, or a mapping advised to use huge pages), every line found and kept as
// a view, then all of it freed.
std::size_t ReadAndSplit(const std::string& path, bool hugePages) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    const auto size = static_cast<std::size_t>(st.st_size);
    constexpr std::size_t kHugePage = 2u << 20;
    const std::size_t mapped = (size + kHugePage - 1) / kHugePage * kHugePage;
    char* bytes = nullptr;
    if (hugePages) {
        bytes = static_cast<char*>(
            ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        ::madvise(bytes, mapped, MADV_HUGEPAGE);
    } else {
        bytes = static_cast<char*>(std::malloc(size ? size : 1));
    }
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    std::size_t count = 0;
    {
        std::vector<std::string_view> lines;
        const char* p = bytes;
        const char* const end = bytes + got;
        while (p < end) {
            const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            const char* stop = lf ? static_cast<const char*>(lf) : end;
            const char* last = stop > p && stop[-1] == '\r' ? stop - 1 : stop;
            lines.emplace_back(p, static_cast<std::size_t>(last - p));
            p = stop + 1;
        }
        count = lines.size();
        benchmark::DoNotOptimize(lines.data());
    }
    if (hugePages)
        ::munmap(bytes, mapped);
    else
        std::free(bytes);
    return count;
}

std::size_t LoadAndFree(const std::string& path) {
    platform::StringList list;
    list.loadFromFile(path);
    return list.count();
}

// The line list's load, freeing included, beside the least work that gives its lines; the two
// run in turn, first one then the other. Argument 1: the limit's buffer uses huge pages (1) or
// ordinary ones (0).
void BM_LoadBesideReadAndSplit(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::string& file = Data::Get().File(count);
    const bool hugePages = state.range(1) != 0;
    const auto check = [&](std::size_t lines) {
        if (lines != count)
            state.SkipWithError("wrong number of lines");
    };
    bench::timeInTurn(
        state, [] {}, [&] { check(LoadAndFree(file)); },
        [&] { check(ReadAndSplit(file, hugePages)); });
}

// Writes `bytes` the way a safe save does at best: a temporary file beside the target, one
// write, fsync, rename over the target, fsync of the folder.
void SafeWriteOnce(const std::string& target, std::string_view bytes) {
    const std::string temp = target + ".limit";
    WriteOnce(temp, bytes, true);
    ::rename(temp.c_str(), target.c_str());
    const int folder = ::open(std::filesystem::path(target).parent_path().c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(folder);
    ::close(folder);
}

// Ctrl+S: the whole safe save of a loaded list over its file, beside the same bytes written the
// same safe way over a file of their own. Argument 1: the list was loaded from CR LF text (0) or
// from LF text (1, every line copied).
void BM_SafeSaveBesideSafeWrite(benchmark::State& state) {
    const std::string& file =
        Data::Get().File(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    platform::StringList list;
    list.loadFromFile(file);
    const std::string text = list.text();
    const std::string target = Data::Get().Scratch("ours.m3u");
    const std::string plain = Data::Get().Scratch("limit.m3u");
    WriteOnce(target, text, true);
    WriteOnce(plain, text, true);
    bench::timeInTurn(
        state, [] {}, [&] { list.saveToFile(target); }, [&] { SafeWriteOnce(plain, text); });
}

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string field;
    long kib = 0;
    while (status >> field)
        if (field == "VmRSS:" && status >> kib)
            return kib;
    return 0;
}

// What a loaded list holds in memory: the growth of the process's resident size from the load,
// in MiB, against the size of the file.
void BM_LoadedListResident(benchmark::State& state) {
    const std::string& file = Data::Get().File(static_cast<std::size_t>(state.range(0)));
    const double fileMiB = static_cast<double>(FileSize(file)) / (1 << 20);
    double ours = 0;
    for (auto _ : state) {
        ::malloc_trim(0);
        const long before = ResidentKiB();
        platform::StringList list;
        list.loadFromFile(file);
        ours = static_cast<double>(ResidentKiB() - before) / 1024;
        benchmark::DoNotOptimize(list.count());
    }
    state.counters["ours"] = ours;
    state.counters["limit"] = fileMiB;
    state.counters["ratio"] = ours / fileMiB;
}

} // namespace

BENCHMARK(BM_LoadBesideReadAndSplit)
    ->ArgsProduct({{10'000, 100'000, 1'000'000}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SafeSaveBesideSafeWrite)
    ->ArgsProduct({{10'000, 1'000'000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadedListResident)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Load)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_SaveText)
    ->ArgsProduct({{10'000, 100'000, 1'000'000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWithoutFsync)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveWithFsync)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMemory)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
