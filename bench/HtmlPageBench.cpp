// Building and writing the HTML page of a large playlist, against writing the same number of
// bytes once.
#include "TempFolder.h"
#include "editor/html_wizard/HtmlPage.h"
#include "platform/SafeFileWriter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

const platform::StringList& Playlist() {
    static const platform::StringList list = [] {
        platform::StringList l;
        for (int i = 0; i < 1'000'000; ++i)
            l.append("/home/user/Music/Some Artist/Some Album/" + std::to_string(i) + " Track.mp3");
        return l;
    }();
    return list;
}

// Entries whose names hold markup characters, each written as a character reference.
const platform::StringList& MarkupPlaylist() {
    static const platform::StringList list = [] {
        platform::StringList l;
        for (int i = 0; i < 1'000'000; ++i)
            l.append("/home/user/Music/Rock & Roll/\"Live\" <" + std::to_string(i) + "> Track.mp3");
        return l;
    }();
    return list;
}

double FileSize(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? double(st.st_size) : 0.0;
}

std::string TargetFile() {
    return bench::runFolder().file("page.html");
}

void BuildAndWrite(benchmark::State& state, html_wizard::HtmlLayout layout) {
    const html_wizard::HtmlTableSettings table;
    const html_wizard::HtmlFontSettings font;
    const platform::StringList none;
    const html_wizard::HtmlPageSource source{
        html_wizard::HtmlFileMode::NewFile, layout, table, font, none, 0, Playlist()};
    const std::string file = TargetFile();
    html_wizard::HtmlBuffer buffer;
    for (auto _ : state)
        html_wizard::saveHtmlPage(source, file, buffer);
    state.counters["bytes"] = FileSize(file);
    std::remove(file.c_str());
}

void BM_HtmlTablePage1M(benchmark::State& state) {
    BuildAndWrite(state, html_wizard::HtmlLayout::Table);
}
void BM_HtmlTextPage1M(benchmark::State& state) {
    BuildAndWrite(state, html_wizard::HtmlLayout::Text);
}

// The reference: the same page's bytes, already in memory, written once.
void WriteSameBytes(benchmark::State& state, html_wizard::HtmlLayout layout) {
    const html_wizard::HtmlTableSettings table;
    const html_wizard::HtmlFontSettings font;
    const platform::StringList none;
    html_wizard::HtmlBuffer buffer;
    html_wizard::buildHtmlPage(
        {html_wizard::HtmlFileMode::NewFile, layout, table, font, none, 0, Playlist()}, buffer);
    const std::string file = TargetFile();
    for (auto _ : state)
        platform::writeFileSafely(file, buffer.text());
    state.counters["bytes"] = double(buffer.text().size());
    std::remove(file.c_str());
}

void BM_WriteTablePageBytes1M(benchmark::State& state) {
    WriteSameBytes(state, html_wizard::HtmlLayout::Table);
}
void BM_WriteTextPageBytes1M(benchmark::State& state) {
    WriteSameBytes(state, html_wizard::HtmlLayout::Text);
}

// Building the page alone, without the write.
void Build(benchmark::State& state, const platform::StringList& playlist) {
    const html_wizard::HtmlTableSettings table;
    const html_wizard::HtmlFontSettings font;
    const platform::StringList none;
    const html_wizard::HtmlPageSource source{html_wizard::HtmlFileMode::NewFile,
                                             html_wizard::HtmlLayout::Table,
                                             table,
                                             font,
                                             none,
                                             0,
                                             playlist};
    html_wizard::HtmlBuffer buffer;
    for (auto _ : state) {
        buffer.clear();
        html_wizard::buildHtmlPage(source, buffer);
        benchmark::DoNotOptimize(buffer.text().data());
    }
    state.counters["bytes"] = double(buffer.text().size());
}

void BM_BuildTablePage1M(benchmark::State& state) {
    Build(state, Playlist());
}
void BM_BuildTablePageWithMarkup1M(benchmark::State& state) {
    Build(state, MarkupPlaylist());
}

BENCHMARK(BM_BuildTablePage1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildTablePageWithMarkup1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlTablePage1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlTextPage1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTablePageBytes1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTextPageBytes1M)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
