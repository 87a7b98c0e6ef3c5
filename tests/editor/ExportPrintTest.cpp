#include "MainWindowTestSupport.h"
#include "PdfTools.h"
#include "Seams.h"
#include "TableRow.h"
#include "TempDir.h"
#include "platform/Application.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPageLayout>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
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

const std::vector<std::string> kSomeEntries = {"/music/Alpha One.mp3", "/music/beta.xm",
                                               "/music/Gamma \xE2\x80\x93 Delta.mod"};

class ExportTest : public testsupport::SeamTest {
protected:
    void SetUp() override {
        for (const auto& e : kSomeEntries)
            form.document().playlist.append(e);
        form.rebuildListView();
    }
    // The bytes that a Save of the same playlist writes.
    std::string savedBytes() {
        const std::string path = dir.file("saved.m3u");
        form.document().playlist.saveToFile(path);
        return readBytes(path);
    }

    TempDir dir;
    editor::MainWindow form;
};

const std::string kSomeEntriesBytes =
    "/music/Alpha One.mp3\r\n/music/beta.xm\r\n/music/Gamma \xE2\x80\x93 Delta.mod\r\n";

struct TextExportCase : testsupport::TableRow {
    std::string chosen; // inside the test folder
    std::string written;
};
class TextExportTest : public ExportTest, public ::testing::WithParamInterface<TextExportCase> {};

TEST_P(TextExportTest, WritesThePlaylistUnderTheTxtName) {
    std::filesystem::create_directory(dir.file("old.txt"));
    const std::string chosen = dir.file(GetParam().chosen);
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({chosen}));
    windowtest::choose(form, MenuItem::ExportText);

    ASSERT_TRUE(exists(dir.file(GetParam().written)));
    EXPECT_EQ(readBytes(dir.file(GetParam().written)), kSomeEntriesBytes);
    if (GetParam().written != GetParam().chosen) {
        EXPECT_FALSE(exists(chosen));
    }
    EXPECT_EQ(form.exportDialog().fileName(), chosen);
}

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
    const editor::CurrentFile before{"/lists/mix.m3u", ""};
    form.document().currentFile = before;
    writeBytes(dir.file(GetParam().written), "an older and longer content\r\nline two\r\n");
    fileDialogSeam().queueAnswer(FileDialogAnswer::accept({dir.file(GetParam().chosen)}));
    GetParam().run(form);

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

    EXPECT_EQ(readBytes(dir.file(GetParam().written)), savedBytes());
    EXPECT_EQ(form.document().currentFile.playlistPath, before.playlistPath);
    EXPECT_EQ(form.document().currentFile.saveMarker, before.saveMarker);
}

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
    form.document().currentFile = {"", "Save"};
    windowtest::choose(form, MenuItem::ExportText);
    windowtest::choose(form, MenuItem::ExportAnyFile);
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
    windowtest::Command run;
    std::string filterShown;
};
class ExportDialogListingTest : public ExportTest,
                                public ::testing::WithParamInterface<ListingCase> {};

TEST_P(ExportDialogListingTest, ListsEveryFileAlsoNamesWithoutADot) {
    writeBytes(dir.file("notes"), "");
    writeBytes(dir.file("list.m3u"), "");
    form.exportDialog().setFileName(dir.file("new"));
    std::vector<std::string> listed;
    std::vector<std::string> filters;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                filters.push_back(types->itemText(i).toStdString());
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
    void SetUp() override {
        ExportTest::SetUp();
        printerSeam().queueAnswer(pdf); // where the first print goes
    }

    void setPlaylist(const std::vector<std::string>& entries) {
        form.document().playlist.clear();
        for (const auto& e : entries)
            form.document().playlist.append(e);
        form.rebuildListView();
    }
    static std::vector<std::string> allLines(const std::vector<std::vector<std::string>>& pages) {
        std::vector<std::string> lines;
        for (const auto& page : pages)
            lines.insert(lines.end(), page.begin(), page.end());
        return lines;
    }

    std::string pdf = dir.file("out.pdf");
};

TEST_F(PrintTest, AFewEntriesPrintOnePageOneEntryALine) {
    form.document().currentFile = {"/lists/mix.m3u", ""};
    windowtest::choose(form, MenuItem::Print);

    const auto pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], kSomeEntries);
    EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");
    EXPECT_EQ(pdfInfo(pdf, "Title"), "/music/Alpha One.mp3\r\n/music/be");
    ASSERT_EQ(printerSeam().requests().size(), 1u);
    EXPECT_EQ(printerSeam().requests()[0].title, "/music/Alpha One.mp3\r\n/music/be");
    EXPECT_EQ(form.printBuffer(), "");
    EXPECT_EQ(form.document().currentFile.playlistPath, "/lists/mix.m3u");
    EXPECT_EQ(form.document().currentFile.saveMarker, "");
    EXPECT_EQ(form.document().playlist.text(), kSomeEntriesBytes);
}

TEST_F(PrintTest, AnEmptyPlaylistPrintsOneEmptyPageWithAnEmptyTitle) {
    setPlaylist({});
    windowtest::choose(form, MenuItem::Print);

    EXPECT_EQ(pdfInfo(pdf, "Pages"), "1");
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
    ASSERT_GT(form.document().playlist.text().size(), 65536u);
    windowtest::choose(form, MenuItem::Print);

    const auto pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 20u);
    EXPECT_EQ(pdfInfo(pdf, "Pages"), std::to_string(pages.size()));
    EXPECT_EQ(printerSeam().requests().back().pages, static_cast<int>(pages.size()));
    EXPECT_EQ(allLines(pages), entries); // nothing lost or repeated at a page break
    for (std::size_t p = 0; p + 1 < pages.size(); ++p)
        EXPECT_EQ(pages[p].size(), pages[0].size()) << "page " << p + 1 << " is not full";
    EXPECT_EQ(pdfInfo(pdf, "Title"), "/music/collection/track-10000.m");
}

TEST_F(PrintTest, AnEntryWiderThanThePageWrapsAtItsWidth) {
    std::string wide = "/music/";
    for (int i = 0; i < 60; ++i)
        wide += "folder" + std::to_string(i) + "-";
    wide += "end.mp3";
    setPlaylist({"short.mp3", wide, "after.mp3"});
    windowtest::choose(form, MenuItem::Print);

    const auto lines = allLines(pdfPages(pdf));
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
    ASSERT_EQ(reference.pageLayout().minimumMargins(), QMarginsF());
    const testsupport::WordBox word = testsupport::firstWordBox(pdf);
    EXPECT_NEAR(word.xMin, 0.0, 1.5);
    EXPECT_NEAR(word.yMin, 0.0, 3.0);
    EXPECT_GT(word.yMax - word.yMin, 6.0);
    EXPECT_LT(word.yMax - word.yMin, 11.0);
}

// Entries of a Windows program's playlist print as the list shows them.
TEST_F(PrintTest, EntriesAndTheTitlePrintAsTheListShowsThem) {
    setPlaylist({"/music/caf\xE9 cr\xE8me.mp3", "/music/na\xC3\xAFve.xm"});
    windowtest::choose(form, MenuItem::Print);

    EXPECT_EQ(pdfPages(pdf),
              (std::vector<std::vector<std::string>>{
                  {"/music/caf\xC3\xA9 cr\xC3\xA8me.mp3", "/music/na\xC3\xAFve.xm"}}));
    const std::string title = "/music/caf\xC3\xA9 cr\xC3\xA8me.mp3\r\n/music/n";
    EXPECT_EQ(pdfInfo(pdf, "Title"), title);
    ASSERT_EQ(printerSeam().requests().size(), 1u);
    EXPECT_EQ(printerSeam().requests()[0].title, title);
}

TEST_F(PrintTest, TwoPrintsInARowPrintTheEntriesOnceEach) {
    windowtest::choose(form, MenuItem::Print);
    const std::string second = dir.file("second.pdf");
    printerSeam().queueAnswer(second);
    windowtest::choose(form, MenuItem::Print);

    EXPECT_EQ(pdfPages(pdf), std::vector<std::vector<std::string>>{kSomeEntries});
    EXPECT_EQ(pdfPages(second), std::vector<std::vector<std::string>>{kSomeEntries});
    ASSERT_EQ(printerSeam().requests().size(), 2u);
    EXPECT_EQ(printerSeam().requests()[1].title, printerSeam().requests()[0].title);
}

struct FailureCase : testsupport::TableRow {
    bool noPrinter; // else a printer that cannot be opened
    std::string message;
};
class PrintFailureTest : public PrintTest, public ::testing::WithParamInterface<FailureCase> {
protected:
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
