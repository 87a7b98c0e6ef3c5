// The HTML page of a playlist built and written without the wizard, beside writing the same
// page's bytes the same safe way.
#include "BenchData.h"
#include "RatioTable.h"
#include "editor/html_wizard/HtmlPage.h"
#include "platform/FileBytes.h"
#include "platform/SafeFileWriter.h"

#include <benchmark/benchmark.h>

namespace {

// Registers one row for the playlist sizes. For a size, the page is saved once untimed, and its
// bytes become what the limit writes, so both sides put the same content on disk.
void addRows() {
    bench::addRow(bench::RowDefinition("html_page",
                                       "HTML page built and written (no window, table)",
                                       "the same page's bytes written the same safe way")
                      .goalAtMost(1.2),
                  bench::kPlaylistSizes, [](bench::Row& row) {
                      platform::StringList playlist;
                      playlist.setText(bench::playlistText(row.size()));
                      const html_wizard::HtmlTableSettings table;
                      const html_wizard::HtmlFontSettings font;
                      // No window supplies the settings here: both are default ones, and this list
                      // stays empty.
                      const platform::StringList none;
                      const html_wizard::HtmlPageSource source{html_wizard::HtmlFileMode::NewFile,
                                                               html_wizard::HtmlLayout::Table,
                                                               table,
                                                               font,
                                                               none,
                                                               0,
                                                               playlist};
                      const std::string ours = row.file("page.htm");
                      const std::string plain = row.file("plain.htm");
                      html_wizard::HtmlBuffer buffer;
                      // Must come before the read below, which takes the page from this file. The
                      // timed saves reuse the same buffer.
                      html_wizard::saveHtmlPage(source, ours, buffer);
                      const std::string bytes = *platform::readFileBytes(ours);
                      // The empty members stand where the save_list row of the line list benchmark
                      // puts a flush. The lambdas hold references to the locals above, so they
                      // must not be called after this function returns.
                      row.timePair({{},
                                    [&] { html_wizard::saveHtmlPage(source, ours, buffer); },
                                    {},
                                    [&] { platform::writeFileSafely(plain, bytes); }});
                  });
}

} // namespace

// Rows must be added before runRows(), whose result is the exit status.
int main(int argc, char** argv) {
    addRows();
    return bench::runRows(argc, argv);
}
