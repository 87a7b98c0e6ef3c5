/*
 * Drives the main window's two text exports and its Print command through their menu items and
 * checks what lands on disk or in a PDF. Tests queue answers for the file dialog and the printer
 * beforehand, run a command, then read the recorded dialog, message box and printer requests
 * together with the written file. The fixtures build on one another: the export fixture fills the
 * playlist, the print fixture adds a PDF target, and a further one shows the window and runs code
 * in the middle of a print. Answers must be queued before the command that uses them, and the list
 * view rebuilt after the playlist is changed directly.
 */
#include "MainWindowTestSupport.h"
#include "PdfTools.h"
#include "Seams.h"
#include "TableRow.h"
#include "TempDir.h"
#include "platform/Application.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/RunningProgram.h"
#include "platform/ScopeExit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::FileDialogAnswer;
using platform::fileDialogSeam;
using platform::messageBoxSeam;
using platform::printerSeam;
using testsupport::exists;
using testsupport::pdfInfo;
using testsupport::pdfPages;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;
using windowtest::MenuItem;

// The third name holds a multi-byte character, so byte comparisons and the text read back from a
// PDF both go beyond ASCII.
const std::vector<std::string> kSomeEntries = {"/music/Alpha One.mp3", "/music/beta.xm",
                                               "/music/Gamma \xE2\x80\x93 Delta.mod"};

// Starts each test with the three sample entries in both the document and the list view. The
// entries are appended straight to the document, so the view has to be rebuilt to match it.
class ExportTest : public testsupport::SeamTest {
protected:
    void SetUp() override {
        for (const auto& e : kSomeEntries)
            form.document().playlist.append(e);
        form.rebuildListView();
    }
    // The bytes that a Save of the same playlist writes.
    std::string savedBytes() {
        // This leaves saved.m3u in the test folder, so a test that looks at the folder's contents
        // has to do so before calling it.
        const std::string path = dir.file("saved.m3u");
        form.document().playlist.saveToFile(path);
        return readBytes(path);
    }

    // Declared before the window, so the folder is made first and destroyed last: the window never
    // outlives the folder its files go to.
    TempDir dir;
    editor::MainWindow form;
};

// The last entry also ends in CR LF, and the bytes of the names are written unchanged, with
// nothing in front of the first one.
const std::string kSomeEntriesBytes =
    "/music/Alpha One.mp3\r\n/music/beta.xm\r\n/music/Gamma \xE2\x80\x93 Delta.mod\r\n";

// One name chosen in the dialog and the name that must exist afterwards. The first value of each
// row fills the TableRow base.
struct TextExportCase : testsupport::TableRow {
    std::string chosen; // inside the test folder
    std::string written;
};
class TextExportTest : public ExportTest, public ::testing::WithParamInterface<TextExportCase> {};

TEST_P(TextExportTest, WritesThePlaylistUnderTheTxtName) {
    // Needed by the row that exports into a folder whose own name ends in .txt. There the folder's
    // ending must not count as the file's, so "old.txt/notes" still becomes "old.txt/notes.txt".
    std::filesystem::create_directory(dir.file("old.txt"));
    const std::string chosen = dir.file(GetParam().chosen);
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({chosen}));
    windowtest::choose(form, MenuItem::ExportText);

    ASSERT_TRUE(exists(dir.file(GetParam().written)));
    EXPECT_EQ(readBytes(dir.file(GetParam().written)), kSomeEntriesBytes);
    // When an extension was added, nothing may be left under the chosen name. When both names are
    // equal, the chosen file is the export itself and has to exist.
    if (GetParam().written != GetParam().chosen) {
        EXPECT_FALSE(exists(chosen));
    }
    // The dialog remembers the name as the user gave it. Keeping the extended one would bring up a
    // name the user never chose at the next export.
    EXPECT_EQ(form.exportDialog().fileName(), chosen);
}

// The comparison with ".txt" is exact and respects case: "notes.TXT" gets a second ending, and the
// dot of "notes." is kept, which gives "notes..txt".
INSTANTIATE_TEST_SUITE_P(
    Names, TextExportTest,
    ::testing::Values(TextExportCase{"NoExtension", "notes", "notes.txt"},
                      TextExportCase{"Txt", "notes.txt", "notes.txt"},
                      TextExportCase{"UpperCaseTxt", "notes.TXT", "notes.TXT.txt"},
                      TextExportCase{"EndsInADot", "notes.", "notes..txt"},
                      TextExportCase{"Playlist", "notes.m3u", "notes.m3u.txt"},
                      TextExportCase{"TxtFolder", "old.txt/notes", "old.txt/notes.txt"}),
    testsupport::RowName());

struct DialogCase : testsupport::TableRow {
    windowtest::Command run;
    std::string filter;
    std::string chosen;
    std::string written;
};
class ExportDialogTest : public ExportTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(ExportDialogTest, AsksWithItsFilterAndNoPromptsAndWritesWhatSaveWrites) {
    // The document gets a path outside the test folder, so the checks below can tell that an
    // export neither starts the dialog in the playlist's folder nor takes over its path as a Save
    // could.
    const editor::CurrentFile before{"/lists/mix.m3u", ""};
    form.document().currentFile = before;
    // The target exists already, which is the occasion for an overwrite question. The export has
    // to replace the content without one.
    writeBytes(dir.file(GetParam().written), "an older and longer content\r\nline two\r\n");
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file(GetParam().chosen)}));
    GetParam().run(form);

    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(fileDialogSeam().requests().size(), 1u);
    const auto& request = fileDialogSeam().requests().front();
    EXPECT_EQ(request.kind, platform::FileDialogKind::Save);
    EXPECT_EQ(request.filter, GetParam().filter);
    EXPECT_EQ(request.options &
                  (platform::DialogOption::OverwritePrompt | platform::DialogOption::CreatePrompt),
              0u);
    EXPECT_EQ(request.options,
              platform::DialogOption::HideReadOnly | platform::DialogOption::EnableSizing);
    EXPECT_EQ(request.initialDir, "");
    EXPECT_TRUE(messageBoxSeam().requests().empty());

    // Compared with a real Save of the same playlist, not with fixed bytes, so the two formats
    // cannot drift apart unnoticed.
    EXPECT_EQ(readBytes(dir.file(GetParam().written)), savedBytes());
    EXPECT_EQ(form.document().currentFile.playlistPath, before.playlistPath);
    EXPECT_EQ(form.document().currentFile.saveMarker, before.saveMarker);
}

// The part of a filter before the bar is its label and the part after it the pattern. Both
// commands use the pattern *.*, and differ in the label and in whether .txt is appended.
INSTANTIATE_TEST_SUITE_P(
    Exports, ExportDialogTest,
    ::testing::Values(DialogCase{"TextFile", windowtest::menuItem(MenuItem::ExportText),
                                 "Text Files (*.*)|*.*", "list", "list.txt"},
                      DialogCase{"AnyFile", windowtest::menuItem(MenuItem::ExportAnyFile),
                                 "All Files (*.*)|*.*", "list", "list"},
                      DialogCase{"AnyFileKeepsItsExtension",
                                 windowtest::menuItem(MenuItem::ExportAnyFile),
                                 "All Files (*.*)|*.*", "list.m3u", "list.m3u"}),
    testsupport::RowName());

TEST_F(ExportTest, AnEmptyPlaylistExportsAsAnEmptyFile) {
    form.document().playlist.clear();
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("empty")}));
    windowtest::choose(form, MenuItem::ExportAnyFile);
    EXPECT_EQ(readBytes(dir.file("empty")), "");
}

TEST_F(ExportTest, CancelWritesNothingAndChangesNothing) {
    // An empty path with a marker set is the reverse of the state used in the dialog test, so a
    // cancelled export that touched either field would show.
    form.document().currentFile = {"", "Save"};
    windowtest::choose(form, MenuItem::ExportText);
    windowtest::choose(form, MenuItem::ExportAnyFile);
    // With no answer queued the scripted dialog cancels but still records the request, so both
    // commands did ask.
    EXPECT_EQ(fileDialogSeam().requests().size(), 2u);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_EQ(form.exportDialog().fileName(), "");
    EXPECT_EQ(form.document().currentFile.playlistPath, "");
    EXPECT_EQ(form.document().currentFile.saveMarker, "Save");
}

TEST_F(ExportTest, TheDialogOpensWithTheNameChosenLastByEitherExport) {
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("first")}));
    windowtest::choose(form, MenuItem::ExportText);
    windowtest::choose(form, MenuItem::ExportAnyFile); // cancelled: the name stays
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file("second.lst")}));
    windowtest::choose(form, MenuItem::ExportAnyFile);
    windowtest::choose(form, MenuItem::ExportText);

    // Four requests for two accepted names. Each request holds the name at the moment the dialog
    // opened, so an accepted name first shows in the following one: "first" appears at index 1 and
    // 2, "second.lst" at index 3.
    const auto& requests = fileDialogSeam().requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].fileName, "");
    EXPECT_EQ(requests[1].fileName, dir.file("first")); // without the ".txt" that was added
    EXPECT_EQ(requests[2].fileName, dir.file("first"));
    EXPECT_EQ(requests[3].fileName, dir.file("second.lst"));
    EXPECT_EQ(requests[3].filter, "Text Files (*.*)|*.*");
}

// The real dialog, not the scripted one: the filter it offers and what it lists in the folder
// of the last name.
struct ListingCase : testsupport::TableRow {
    // The command that opens the dialog.
    windowtest::Command run;
    std::string filterShown;
};
class ExportDialogListingTest : public ExportTest,
                                public ::testing::WithParamInterface<ListingCase> {};

TEST_P(ExportDialogListingTest, ListsEveryFileAlsoNamesWithoutADot) {
    writeBytes(dir.file("notes"), "");
    writeBytes(dir.file("list.m3u"), "");
    // The name selects the folder that the dialog opens in. No file "new" exists, so it adds
    // nothing to the list.
    form.exportDialog().setFileName(dir.file("new"));
    std::vector<std::string> listed;
    std::vector<std::string> filters;
    // The command blocks in the dialog's own event loop, so the inspection is queued beforehand
    // and runs from inside that loop. The captured vectors outlive it, because the command returns
    // only after the dialog has been rejected.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The combo box is found by the object name that Qt's own file dialog gives it, so this
        // works with the widget dialog and not with a native one.
        if (const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                filters.push_back(types->itemText(i).toStdString());
        // The model reads a folder in the background, and its rows appear some time after the
        // dialog has opened. Reading them without the wait could find an empty folder.
        const auto* model = dialog->findChild<QFileSystemModel*>();
        const QModelIndex folder = model->index(QString::fromStdString(dir.path()));
        // A dialog that hides a name lists one file only; the wait then ends by itself.
        (void)QTest::qWaitFor([&] { return model->rowCount(folder) >= 2; }, 5000);
        for (int row = 0; row < model->rowCount(folder); ++row)
            listed.push_back(model->index(row, 0, folder).data().toString().toStdString());
        dialog->reject();
    });
    windowtest::withRealFileDialogs([&] { GetParam().run(form); });

    EXPECT_EQ(filters, std::vector<std::string>{GetParam().filterShown});
    // The model's row order is the dialog's affair, so the names are sorted before they are
    // compared.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"list.m3u", "notes"}));
}

INSTANTIATE_TEST_SUITE_P(
    Exports, ExportDialogListingTest,
    ::testing::Values(
        ListingCase{"TextFile", windowtest::menuItem(MenuItem::ExportText), "Text Files (*.*)"},
        ListingCase{"AnyFile", windowtest::menuItem(MenuItem::ExportAnyFile), "All Files (*.*)"}),
    testsupport::RowName());

TEST_F(ExportTest, AnUncreatableTargetIsReportedWithTheNameThatWasToBeWritten) {
    // The folder "missing" does not exist, so the file cannot be created. The message must show
    // the name with the added .txt, and the export must not create the folder to get its way.
    const std::string chosen = dir.file("missing/notes");
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({chosen}));
    windowtest::choose(form, MenuItem::ExportText);
    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    EXPECT_EQ(messageBoxSeam().requests().front().text, "Cannot create file " + chosen + ".txt.");
    EXPECT_EQ(messageBoxSeam().requests().front().caption, "Morvane");
    EXPECT_FALSE(exists(dir.file("missing")));
}

// --- Printing --------------------------------------------------------------------------------

class PrintTest : public ExportTest {
protected:
    // Queues the target of the first print. A test that prints again has to queue another answer
    // itself.
    void SetUp() override {
        ExportTest::SetUp();
        printerSeam().queueAnswer(pdf); // where the first print goes
    }

    // Replaces the sample entries in the document and brings the list view into line with it.
    void setPlaylist(const std::vector<std::string>& entries) {
        form.document().playlist.clear();
        for (const auto& e : entries)
            form.document().playlist.append(e);
        form.rebuildListView();
    }
    // Joins the pages into one list of lines, for checks where the position of the page breaks
    // does not matter.
    static std::vector<std::string> allLines(const std::vector<std::vector<std::string>>& pages) {
        std::vector<std::string> lines;
        for (const auto& page : pages)
            lines.insert(lines.end(), page.begin(), page.end());
        return lines;
    }

    // The base class is constructed before this member, so the folder already exists when the path
    // is built from it.
    std::string pdf = dir.file("out.pdf");
};

TEST_F(PrintTest, AFewEntriesPrintOnePageOneEntryALine) {
    form.document().currentFile = {"/lists/mix.m3u", ""};
    windowtest::choose(form, MenuItem::Print);

    const auto pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], kSomeEntries);
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");
    // The title is the first 31 bytes of the printed text, line break included: 20 for the first
    // entry, 2 for CR LF and 9 for "/music/be".
    EXPECT_EQ(pdfInfo(pdf, "Title"), "/music/Alpha One.mp3\r\n/music/be");
    ASSERT_EQ(printerSeam().requests().size(), 1u);
    EXPECT_EQ(printerSeam().requests()[0].title, "/music/Alpha One.mp3\r\n/music/be");
    // The buffer holds the text during a print and must be empty afterwards, or the next print
    // would start with old text.
    EXPECT_EQ(form.printBuffer(), "");
    EXPECT_EQ(form.document().currentFile.playlistPath, "/lists/mix.m3u");
    EXPECT_EQ(form.document().currentFile.saveMarker, "");
    EXPECT_EQ(form.document().playlist.text(), kSomeEntriesBytes);
}

TEST_F(PrintTest, AnEmptyPlaylistPrintsOneEmptyPageWithAnEmptyTitle) {
    setPlaylist({});
    windowtest::choose(form, MenuItem::Print);

    EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");
    // The pages are flattened first, so the check holds however a page without text is reported.
    EXPECT_EQ(allLines(pdfPages(pdf)), std::vector<std::string>{});
    ASSERT_EQ(printerSeam().requests().size(), 1u);
    EXPECT_EQ(printerSeam().requests()[0].title, "");
    EXPECT_EQ(printerSeam().requests()[0].pages, 1);
}

TEST_F(PrintTest, ALongPlaylistGoesOnOverSeveralPagesInOrder) {
    // Far more than 64K characters in all: the print buffer has no such limit.
    std::vector<std::string> entries;
    for (int i = 0; i < 2500; ++i)
        entries.push_back("/music/collection/track-" + std::to_string(10000 + i) + ".mp3");
    setPlaylist(entries);
    // Confirms the premise: an entry is 33 characters and its line break 2, so 2500 of them make
    // 87500.
    ASSERT_GT(form.document().playlist.text().size(), 65536u);
    windowtest::choose(form, MenuItem::Print);

    const auto pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 20u);
    EXPECT_EQ(pdfInfo(pdf, "Pages"), std::to_string(pages.size()));
    EXPECT_EQ(printerSeam().requests().back().pages, static_cast<int>(pages.size()));
    EXPECT_EQ(allLines(pages), entries); // nothing lost or repeated at a page break
    // Every page but the last must hold as many lines as the first. Writing p + 1 < size() avoids
    // the wrap of an unsigned size() - 1 at zero.
    for (std::size_t p = 0; p + 1 < pages.size(); ++p)
        EXPECT_EQ(pages[p].size(), pages[0].size()) << "page " << p + 1 << " is not full";
    EXPECT_EQ(pdfInfo(pdf, "Title"), "/music/collection/track-10000.m");
}

// The wide entry is 544 characters without a blank, so wrapping cannot swallow a space and its
// pieces join to the exact original.
TEST_F(PrintTest, AnEntryWiderThanThePageWrapsAtItsWidth) {
    std::string wide = "/music/";
    for (int i = 0; i < 60; ++i)
        wide += "folder" + std::to_string(i) + "-";
    wide += "end.mp3";
    setPlaylist({"short.mp3", wide, "after.mp3"});
    windowtest::choose(form, MenuItem::Print);

    const auto lines = allLines(pdfPages(pdf));
    // One line before, one after and at least two pieces between them; three lines would mean that
    // nothing wrapped.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "short.mp3");
    EXPECT_EQ(lines.back(), "after.mp3");
    std::string joined;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        joined += lines[i];
    EXPECT_EQ(joined, wide);
}

// The PDF printer's printable area is the whole page: the text starts at the page's corner,
// with no margins of the program's own.
TEST_F(PrintTest, TheTextStartsAtTheCornerOfThePrintableAreaInAnEightPointFont) {
    setPlaylist({"Top"});
    windowtest::choose(form, MenuItem::Print);

    QPrinter reference(QPrinter::HighResolution);
    reference.setOutputFormat(QPrinter::PdfFormat);
    // Checks the premise that a PDF printer has no minimum margins. Were that to change, the
    // corner below would no longer be the origin.
    ASSERT_EQ(reference.pageLayout().minimumMargins(), QMarginsF());
    const testsupport::WordBox word = testsupport::firstWordBox(pdf);
    EXPECT_NEAR(word.xMin, 0.0, 1.5);
    EXPECT_NEAR(word.yMin, 0.0, 3.0);
    // The height of a word's box is not exactly the font size, so it is bracketed around 8 points
    // instead of compared with it.
    EXPECT_GT(word.yMax - word.yMin, 6.0);
    EXPECT_LT(word.yMax - word.yMin, 11.0);
}

// Entries of a Windows program's playlist print as the list shows them.
TEST_F(PrintTest, EntriesAndTheTitlePrintAsTheListShowsThem) {
    // The first entry is in single-byte Windows text and the second in UTF-8, so the encoding has
    // to be settled for each entry and not once for the playlist.
    setPlaylist({"/music/caf\xE9 cr\xE8me.mp3", "/music/na\xC3\xAFve.xm"});
    windowtest::choose(form, MenuItem::Print);

    EXPECT_EQ(pdfPages(pdf),
              (std::vector<std::vector<std::string>>{
                  {"/music/caf\xC3\xA9 cr\xC3\xA8me.mp3", "/music/na\xC3\xAFve.xm"}}));
    // The cut at 31 counts the playlist's own bytes and comes before the conversion: 21 for the
    // first entry, 2 for CR LF and 8 for "/music/n". In UTF-8 the two accented letters take a byte
    // more each, so this title has 33 bytes.
    const std::string title = "/music/caf\xC3\xA9 cr\xC3\xA8me.mp3\r\n/music/n";
    EXPECT_EQ(pdfInfo(pdf, "Title"), title);
    ASSERT_EQ(printerSeam().requests().size(), 1u);
    EXPECT_EQ(printerSeam().requests()[0].title, title);
}

// An entry is one paragraph, laid out as plain text lays out a paragraph: a paragraph or line
// separator inside it starts a new line.
struct ParagraphCase : testsupport::TableRow {
    // The raw entry, and the lines it must appear as on paper.
    std::string entry;
    std::vector<std::string> lines;
};
class PrintParagraphTest : public PrintTest, public ::testing::WithParamInterface<ParagraphCase> {};

TEST_P(PrintParagraphTest, PrintsAsPlainTextLaysItOut) {
    // The neighbours show that the split stays inside the entry: it neither runs into the next one
    // nor adds an empty line.
    setPlaylist({"/music/before.mp3", GetParam().entry, "/music/after.mp3"});
    windowtest::choose(form, MenuItem::Print);

    std::vector<std::string> expected = GetParam().lines;
    expected.insert(expected.begin(), "/music/before.mp3");
    expected.push_back("/music/after.mp3");
    EXPECT_EQ(allLines(pdfPages(pdf)), expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, PrintParagraphTest,
                         ::testing::Values(ParagraphCase{"ParagraphSeparator",
                                                         "/music/one\xE2\x80\xA9two.mp3",
                                                         {"/music/one", "two.mp3"}},
                                           ParagraphCase{"LineSeparator",
                                                         "/music/one\xE2\x80\xA8two.mp3",
                                                         {"/music/one", "two.mp3"}},
                                           ParagraphCase{"ParagraphMarksOfADocument",
                                                         "/a\xEF\xB7\x90/b\xEF\xB7\x91/c.mp3",
                                                         {"/a", "/b", "/c.mp3"}}),
                         testsupport::RowName());

// A paragraph in a right-to-left script begins at the right edge of the page.
TEST_F(PrintTest, ARightToLeftEntryStandsAtTheRightEdge) {
    setPlaylist({"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"}); // one Hebrew word
    windowtest::choose(form, MenuItem::Print);

    // Its ink lies in the last tenth of the page's width.
    const double pageWidth = QPageSize(QPageSize::A4).rect(QPageSize::Point).width();
    // The left edge of the ink is measured, so the whole word has to lie beyond nine tenths of the
    // width, about 535 of A4's 595 points.
    EXPECT_GT(testsupport::firstPageInk(pdf).left, pageWidth * 0.9);
    // The line read back from the PDF carries a mark before and after the word that the entry
    // itself does not have.
    EXPECT_EQ(allLines(pdfPages(pdf)),
              std::vector<std::string>{"\xE2\x80\xAB\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\xE2\x80\xAC"});
}

TEST_F(PrintTest, TwoPrintsInARowPrintTheEntriesOnceEach) {
    windowtest::choose(form, MenuItem::Print);
    const std::string second = dir.file("second.pdf");
    printerSeam().queueAnswer(second);
    windowtest::choose(form, MenuItem::Print);

    // Text left over from the first job would show here as the entries standing twice in the
    // second file.
    EXPECT_EQ(pdfPages(pdf), std::vector<std::vector<std::string>>{kSomeEntries});
    EXPECT_EQ(pdfPages(second), std::vector<std::vector<std::string>>{kSomeEntries});
    ASSERT_EQ(printerSeam().requests().size(), 2u);
    EXPECT_EQ(printerSeam().requests()[1].title, printerSeam().requests()[0].title);
}

// Paths as a music library holds them: 12 tracks an album, 4 albums an artist, 60 to 90 bytes
// each. Every `wideEvery`-th is made wider than the page, without blanks, so that it wraps.
std::vector<std::string> libraryEntries(int count, int wideEvery = 0) {
    const char* const words[] = {"Black", "River", "Summer", "Night",  "Electric", "Silver",
                                 "Echo",  "Paper", "Ocean",  "Velvet", "Crystal",  "Ghost",
                                 "Stone", "Blue",  "Honey",  "Winter", "Machine",  "Glass"};
    const auto word = [&](unsigned n) { return std::string(words[n % std::size(words)]); };
    unsigned state = 17; // the same entries on every run
    // The unsigned product wraps, which is well defined. The shift drops the low bits, which
    // repeat after short cycles in a generator of this kind.
    const auto random = [&state] { return (state = state * 1664525u + 1013904223u) >> 8; };
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i) {
        // Entry 50, for example, has album 4 and artist 1 and is track 3, so it begins
        // "/home/user/Music/Paper Black/Ghost Honey (1964)/03 - ".
        const unsigned album = static_cast<unsigned>(i) / 12, artist = album / 4;
        char track[32];
        std::snprintf(track, sizeof track, " (%u)/%02d - ", 1960 + album % 60, i % 12 + 1);
        std::string entry = "/home/user/Music/" + word(artist * 7) + " " + word(artist * 13 + 5) +
                            "/" + word(album * 11 + 3) + " " + word(album * 3 + 2) + track;
        // A target of 60 to 90 bytes, extension included. Words are added until only the 4 bytes
        // of ".mp3" could still be lacking.
        const std::size_t length = 60 + random() % 31;
        while (entry.size() + 4 < length)
            entry += word(random()) + " ";
        // Makes room for the extension. With a target of 70, text that grew to 68 is cut to 66 and
        // ends at 70; text that grew to 73 is cut to 69 and ends at 73 again.
        entry.resize(std::max(entry.size(), length) - 4);
        entry += ".mp3";
        // Testing wideEvery first keeps the default of 0 from becoming a division by zero. The
        // twelve parts add 338 bytes.
        if (wideEvery > 0 && i % wideEvery == 0)
            for (int part = 0; part < 12; ++part)
                entry += "-part" + std::to_string(part) + "-of-a-long-folder-name";
        entries.push_back(entry);
    }
    return entries;
}

// Joins without a separator, so an entry gives the same text whether it was wrapped or not.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line;
    return text;
}

// The entries to print, and whether some of them take more than one line.
struct LongListCase : testsupport::TableRow {
    std::vector<std::string> entries;
    bool wraps;
};
class PrintLongListTest : public PrintTest, public ::testing::WithParamInterface<LongListCase> {};

// Long enough for the foot of many pages to fall inside a line.
TEST_P(PrintLongListTest, PrintsEveryEntryOnceInOrderAndNoLineAcrossAPageEdge) {
    const std::vector<std::string>& entries = GetParam().entries;
    setPlaylist(entries);
    windowtest::choose(form, MenuItem::Print);

    const auto pages = pdfPages(pdf);
    const std::vector<std::string> lines = allLines(pages);
    if (GetParam().wraps) {
        // The joined text alone would not show whether anything wrapped; the larger number of
        // lines does.
        EXPECT_GT(lines.size(), entries.size());
        EXPECT_EQ(joined(lines), joined(entries));
    } else {
        EXPECT_EQ(lines, entries);
    }
    const std::vector<testsupport::PageExtent> extents = testsupport::pageExtents(pdf);
    ASSERT_EQ(extents.size(), pages.size());
    // A line cut by a page edge would have ink above the top or below the bottom of its page. The
    // small tolerance allows for rounding.
    for (std::size_t p = 0; p < extents.size(); ++p) {
        EXPECT_GE(extents[p].top, -0.01) << "page " << p + 1 << " begins with part of a line";
        EXPECT_LE(extents[p].bottom, extents[p].height + 0.01)
            << "page " << p + 1 << " ends with part of a line";
    }
    ASSERT_EQ(printerSeam().requests().size(), 1u);
    EXPECT_EQ(printerSeam().requests()[0].pages, static_cast<int>(pages.size()));
}

INSTANTIATE_TEST_SUITE_P(Lists, PrintLongListTest,
                         ::testing::Values(LongListCase{"OneLineEach", libraryEntries(4500), false},
                                           LongListCase{"SomeWiderThanThePage",
                                                        libraryEntries(3000, 7), true}),
                         testsupport::RowName());

// Print takes no other command while it runs, but the windows repaint between its pages.
class PrintWhileRunningTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        // The window must be exposed before the print starts, since Qt sends no paint events to
        // one that is not. Several pages are needed for there to be a gap between two of them.
        setPlaylist(libraryEntries(300)); // four pages
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // Runs `meanwhile` during the print, between its pages.
    void printWhile(std::function<void()> meanwhile) {
        bool ranWhilePrinting = false;
        // The timer is due at once but fires only when Print handles events. A filled print buffer
        // proves that this happened in the middle of the job, so a test cannot pass with its
        // action run too late or not at all.
        QTimer::singleShot(0, &form, [&] {
            ranWhilePrinting = !form.printBuffer().empty();
            meanwhile();
        });
        windowtest::choose(form, MenuItem::Print);
        EXPECT_TRUE(ranWhilePrinting);
    }
    void expectOneWholeJob() {
        // The generator starts from a fixed state, so a second call gives the very entries that
        // were printed.
        EXPECT_EQ(allLines(pdfPages(pdf)), libraryEntries(300));
        EXPECT_EQ(printerSeam().requests().size(), 1u);
        EXPECT_TRUE(messageBoxSeam().requests().empty());
    }
};

TEST_F(PrintWhileRunningTest, TheWindowRepaints) {
    // Counts paint events and returns false to let them through. It is destroyed before the
    // window, and a QObject's destructor takes it off the viewport's filters.
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } count;
    form.playlistView()->viewport()->installEventFilter(&count);
    // This only schedules a repaint; an event loop has to run before it is delivered.
    form.playlistView()->viewport()->update();
    windowtest::choose(form, MenuItem::Print);
    EXPECT_GE(count.paints, 1);
    expectOneWholeJob();
}

// A close request from the window system, as the title bar's button sends it: the window
// stays until the job is done, and then closes as it always does.
TEST_F(PrintWhileRunningTest, ACloseRequestClosesTheWindowOnceTheJobIsDone) {
    // Closing the window writes config.ini beside the running program, so the program is placed in
    // the test folder for this test. The scope guard puts the real path back, also when a failed
    // check returns early.
    platform::testing::setRunningProgramPath(dir.file("Morvane"));
    const platform::ScopeExit realProgramAgain(
        [] { platform::testing::setRunningProgramPath({}); });
    bool shownAfterTheRequest = false;
    printWhile([&] {
        QCloseEvent request;
        // Sent to the native window handle, the way the window system delivers it, and not to the
        // widget.
        QApplication::sendEvent(form.windowHandle(), &request);
        shownAfterTheRequest = form.isVisible();
    });
    EXPECT_TRUE(shownAfterTheRequest);
    // The window is still visible right after Print returns. The close follows from the event
    // loop, which is why the check below waits for it.
    EXPECT_TRUE(form.isVisible());
    expectOneWholeJob();
    QTRY_VERIFY(!form.isVisible());
    EXPECT_EQ(readBytes(dir.file("config.ini")), "[Dialogs]\r\nOpen=\r\nAdd=\r\n");
}

struct CommandCase : testsupport::TableRow {
    windowtest::Command run;
};
class CommandsWhilePrintingTest : public PrintWhileRunningTest,
                                  public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandsWhilePrintingTest, DoNotRun) {
    // Gives Remove, Move Down and the Delete key rows to work on; without a selection they could
    // leave the list alone for that reason.
    windowtest::selectRows(form, {0, 1});
    printWhile([&] { GetParam().run(form); });
    expectOneWholeJob();
    EXPECT_EQ(windowtest::rows(form), libraryEntries(300));
    EXPECT_EQ(windowtest::selectedRows(form), (std::vector<int>{0, 1}));
    EXPECT_TRUE(fileDialogSeam().requests().empty());
    EXPECT_TRUE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandsWhilePrintingTest,
    ::testing::Values(CommandCase{"Print", windowtest::menuItem(MenuItem::Print)},
                      CommandCase{"Remove", windowtest::button(windowtest::ToolbarCommand::Remove)},
                      CommandCase{"MoveDown", windowtest::menuItem(MenuItem::MoveDown)},
                      CommandCase{"New", windowtest::menuItem(MenuItem::New)},
                      CommandCase{"Open", windowtest::menuItem(MenuItem::Open)},
                      CommandCase{"DeleteKey",
                                  [](editor::MainWindow& window) {
                                      QTest::keyClick(window.playlistView(), Qt::Key_Delete);
                                  }}),
    testsupport::RowName());

struct FailureCase : testsupport::TableRow {
    bool noPrinter; // else a printer that cannot be opened
    std::string message;
};
class PrintFailureTest : public PrintTest, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Skips the print fixture's SetUp, whose queued PDF would otherwise be used up by the print
    // that has to fail.
    void SetUp() override { ExportTest::SetUp(); } // the first print goes where the row says
};

TEST_P(PrintFailureTest, ReportsPrintsNothingAndLeavesTheBufferEmpty) {
    if (GetParam().noPrinter)
        printerSeam().queueAnswer(std::nullopt);
    else
        printerSeam().queueAnswer(dir.file("missing/out.pdf"));
    windowtest::choose(form, MenuItem::Print);

    ASSERT_EQ(messageBoxSeam().requests().size(), 1u);
    EXPECT_EQ(messageBoxSeam().requests()[0].text, GetParam().message);
    EXPECT_EQ(messageBoxSeam().requests()[0].caption, "Morvane");
    EXPECT_EQ(messageBoxSeam().requests()[0].icon, platform::MsgIcon::Stop);
    EXPECT_TRUE(printerSeam().requests().empty());
    EXPECT_EQ(form.printBuffer(), "");
    EXPECT_FALSE(exists(dir.file("missing")));

    // The next Print starts from an empty buffer.
    printerSeam().queueAnswer(pdf);
    windowtest::choose(form, MenuItem::Print);
    EXPECT_EQ(pdfPages(pdf), std::vector<std::vector<std::string>>{kSomeEntries});
}

INSTANTIATE_TEST_SUITE_P(
    Printers, PrintFailureTest,
    ::testing::Values(
        FailureCase{"NoDefaultPrinter", true, "There is no default printer currently selected."},
        FailureCase{"PrinterCannotBeOpened", false, "Printer selected is not valid."}),
    testsupport::RowName());

} // namespace
