// The HTML wizard as the user drives it: "&Save" of a new page (time, and the memory at its
// peak), and the choice of an existing page shown in the memo, each beside the least work with
// the same result.
#include "BenchData.h"
#include "HtmlWizardDriver.h"
#include "RatioTable.h"
#include "WindowRows.h"
#include "editor/html_wizard/HtmlPage.h"
#include "platform/FileBytes.h"
#include "platform/SafeFileWriter.h"
#include "platform/StringList.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <memory>

namespace {

// The playlist of the row's size, as the user has it: opened from its file.
std::unique_ptr<platform::StringList> openPlaylist(const bench::Row& row) {
    auto playlist = std::make_unique<platform::StringList>();
    playlist->loadFromFile(bench::writePlaylistFile(row.file("list.m3u"), row.size()));
    return playlist;
}

// Compares the peak of the whole process during Save with the least it could be. With 200 MiB held
// before and a page of 10,485,760 bytes, the limit is 210 MiB, and the goal of 1.1 allows a peak
// of 231 MiB.
void addSaveMemoryRow() {
    bench::addRow(bench::RowDefinition("html_save_memory", "HTML wizard Save (table), peak memory",
                                       "the memory before Save + the page's bytes")
                      .goalAtMost(1.1)
                      .gatedFromSize(1'000'000, "the window's own memory hides a small page")
                      .inMemory(),
                  bench::kPlaylistSizes, [](bench::Row& row) {
                      // Declared before the wizard that is built on it, so it is destroyed after
                      // it.
                      const auto playlist = openPlaylist(row);
                      bench::HtmlWizardDriver wizard(*playlist, row.file("config.ini"));
                      const std::string page = row.file("page.htm");
                      // Each round adds one pair of values. The wizard and the playlist live
                      // through all three, so a later round starts from the memory that the
                      // earlier ones left in the process.
                      for (int round = 0; round < 3; ++round) {
                          wizard.prepareNewFile(page, true);
                          // Read after the preparation, so what that step allocates counts as held
                          // before and not as a cost of Save.
                          const double before = bench::statusMiB("VmRSS:");
                          // The kernel's high-water mark does not fall by itself. Without the
                          // reset, a peak from loading the playlist or from an earlier round could
                          // be taken for this one's.
                          bench::resetPeakMemory();
                          wizard.save();
                          const double peak = bench::statusMiB("VmHWM:");
                          // The page's size is known only after Save has written it. The division
                          // turns bytes into MiB, the unit of the two status values.
                          row.addValues(peak, before + double(bench::fileSize(page)) / 1048576.0);
                      }
                  });
}

// The wizard saves once untimed to yield the bytes of both files, and the limit then writes just
// these bytes. The ratio so shows what building the page and closing the window cost beyond the
// writing. `table` picks the layout for the preparation, so both variants share all the rest.
void addSaveRow(std::string id, std::string operation, bool table) {
    bench::addRow(bench::RowDefinition(std::move(id), std::move(operation),
                                       "the same page and settings file written the same safe way")
                      .goalAtMost(1.2)
                      .gatedFromSize(1'000'000,
                                     "a page of a few ms is built before its bytes are written, "
                                     "and the wizard's own work beside the writing (the settings "
                                     "file read before it is written, the window closed) weighs "
                                     "more"),
                  bench::kPlaylistSizes, [table](bench::Row& row) {
                      const auto playlist = openPlaylist(row);
                      const std::string settings = row.file("config.ini");
                      bench::HtmlWizardDriver wizard(*playlist, settings);
                      const std::string page = row.file("page.htm");
                      // This first save must come before the two reads below, which take the page
                      // and the settings file from disk.
                      wizard.prepareNewFile(page, table);
                      wizard.save();
                      const std::string pageBytes = *platform::readFileBytes(page);
                      const std::string settingsBytes = *platform::readFileBytes(settings);
                      // The limit writes to files of its own; writing over the wizard's page would
                      // let the check pass on the limit's output.
                      const std::string plainPage = row.file("plain.htm");
                      const std::string plainSettings = row.file("plain.ini");
                      // Lives outside the steps, so a failure that repeats in every round is
                      // reported once.
                      bool wrong = false;
                      // The steps are, in order: prepare the save, save, prepare the limit
                      // (nothing to do here), run the limit, check the result.
                      row.timePair({[&] { wizard.prepareNewFile(page, table); },
                                    [&] { wizard.save(); },
                                    {},
                                    [&] {
                                        platform::writeFileSafely(plainPage, pageBytes);
                                        platform::writeFileSafely(plainSettings, settingsBytes);
                                    },
                                    [&] {
                                        // The size stands for the page's contents. A window still
                                        // visible is a failure too, because a Save that succeeds
                                        // closes it.
                                        if (!wrong && (bench::fileSize(page) != pageBytes.size() ||
                                                       wizard.window()->isVisible())) {
                                            wrong = true;
                                            row.wrong("the page was not saved");
                                        }
                                    }});
                  });
}

// Times the wizard loading a page into its memo against a bare text widget given the same text.
// Reading and decoding the file are part of the wizard's time but not of the limit's, whose text
// is ready beforehand.
void addExistingPageRow() {
    bench::addRow(
        bench::RowDefinition("wizard_existing", "HTML wizard: choose an existing page (table)",
                             "QPlainTextEdit::setPlainText of the same text, set up as the memo")
            .goalAtMost(1.2)
            .gatedFromSize(100'000, "a few ms of the wizard's own widget work"),
        bench::kPlaylistSizes, [](bench::Row& row) {
            const auto playlist = openPlaylist(row);
            bench::HtmlWizardDriver wizard(*playlist, row.file("config.ini"));
            // The wizard's own table page of the playlist.
            const std::string page = row.file("page.htm");
            {
                // Default settings and an empty list are enough here: the page only has to be one
                // of the wizard's own. The block frees the buffer before the timing starts.
                const html_wizard::HtmlTableSettings table;
                const html_wizard::HtmlFontSettings font;
                const platform::StringList none;
                html_wizard::HtmlBuffer buffer;
                html_wizard::saveHtmlPage({html_wizard::HtmlFileMode::NewFile,
                                           html_wizard::HtmlLayout::Table, table, font, none, 0,
                                           *playlist},
                                          page, buffer);
            }
            // The memo's text as the limit gets it: already a QString, lines joined by LF.
            const std::string bytes = *platform::readFileBytes(page);
            QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
            text.remove(QLatin1Char('\r'));

            QPlainTextEdit* memo = wizard.memo();
            QPlainTextEdit limitMemo;
            // Width, wrapping, scroll bars and font decide how much text is laid out and painted.
            // If one differed, the two memos would be doing different amounts of work.
            limitMemo.resize(memo->size());
            limitMemo.setLineWrapMode(memo->lineWrapMode());
            limitMemo.setWordWrapMode(memo->wordWrapMode());
            limitMemo.setVerticalScrollBarPolicy(memo->verticalScrollBarPolicy());
            limitMemo.setHorizontalScrollBarPolicy(memo->horizontalScrollBarPolicy());
            limitMemo.setFont(memo->font());
            // Shown and its events handled now, so the cost of a first show does not fall into the
            // first timed round.
            limitMemo.show();
            QCoreApplication::processEvents();

            bool wrong = false;
            row.timePair({[&] { wizard.prepareExistingFile(); },
                          [&] {
                              wizard.chooseExistingFile(page);
                              // Setting the text only posts part of the layout and painting.
                              // Handling the events inside the timed step counts that work, and
                              // the limit does the same.
                              QCoreApplication::processEvents();
                          },
                          [&] {
                              // Empties the memo outside the timed step, so the limit does not pay
                              // for discarding the text of the round before.
                              limitMemo.clear();
                              QCoreApplication::processEvents();
                          },
                          [&] {
                              limitMemo.setPlainText(text);
                              QCoreApplication::processEvents();
                          },
                          [&] {
                              // A block is one line of the text, wrapped or not, so the count does
                              // not depend on the width. A page of 500 lines that each end in LF
                              // gives 501 blocks, the last one empty.
                              if (!wrong && memo->document()->blockCount() !=
                                                limitMemo.document()->blockCount()) {
                                  wrong = true;
                                  row.wrong("the memo holds " +
                                            std::to_string(memo->document()->blockCount()) +
                                            " lines, not " +
                                            std::to_string(limitMemo.document()->blockCount()));
                              }
                          }});
        });
}

void addRows() {
    addSaveMemoryRow();
    addSaveRow("html_save", "HTML wizard Save, new file (table)", true);
    addSaveRow("html_save_text", "HTML wizard Save, new file (text)", false);
    addExistingPageRow();
}

} // namespace

int main(int argc, char** argv) {
    return bench::runWindowRows(argc, argv, addRows);
}
