/*
 * Checks the file type filter of the add dialog from its raw text up to the user's picks. The
 * table of expected filters drives it: the text must equal the rows joined together, and Qt's real
 * dialog must then list, for each row, just the expected files of a temporary folder. A last group
 * runs the main window's own commands with the real dialog twice in a row, to see which filter the
 * second showing starts on. Row numbers count from 1, while Qt's combo box counts from 0.
 */
#include "MainWindowTestSupport.h"
#include "Seams.h"
#include "TableRow.h"
#include "TempDir.h"

#include "platform/FileDialogs.h"
#include "platform/RunningProgram.h"
#include "platform/Text.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

using Names = std::set<std::string>;

struct FilterRow : testsupport::TableRow {
    // Position in the filter, counted from 1.
    int index;
    std::string description;
    // Kept with its trailing semicolon where there is one, because the whole filter text is
    // compared exactly.
    std::string patterns;
    Names matches; // of the files below
};

// Names in lower, upper and mixed case, some with endings that no filter takes. K.it.txt and
// L.xm.mod carry two endings, of which the last one must decide.
const std::vector<std::string> kFolderFiles = {
    "a.it",  "b.IT",  "c.It",  "d.xm",  "e.XM",  "f.s3m", "g.S3M",    "h.stm",   "i.STM", "j.sTm",
    "k.mod", "l.MOD", "m.Mod", "n.mtm", "o.DSM", "p.voc", "q.VOC",    "r.wav",   "s.Wav", "t.sid",
    "u.DAT", "v.mid", "w.MID", "x.mpg", "y.MP2", "z.mp3", "A.Mp3",    "B.cda",   "C.CDA", "D.as",
    "E.AS",  "F.wma", "G.WMA", "H.wmA", "I.txt", "J.m3u", "K.it.txt", "L.xm.mod"};

// Patterns exist in all-lower and all-upper case and matching respects case, so mixed names such
// as c.It, s.Wav and H.wmA belong to no row. L.xm.mod appears under the modules ending in .mod and
// not under *.xm, while K.it.txt appears nowhere.
const std::vector<FilterRow> kFilterRows = {
    {"AllSupported",
     1,
     "All Supported Files",
     "*.it;*.xm;*.s3m;*.stm;*.mod;*.mtm;*.dsm;*.voc;*.wav;*.sid;*.dat;*.mid;*.mpg;*.mp3;*.mp2;"
     "*.cda;*.IT;*.XM;*.S3M;*.STM;*.MOD;*.MTM;*.DSM;*.VOC;*.WAV;*.SID;*.DAT;*.MID;*.MPG;*.MP3;"
     "*.MP2;*.CDA;*.as;*.AS;*.wma;*.WMA",
     {"a.it",  "b.IT",  "d.xm",  "e.XM",  "f.s3m", "g.S3M", "h.stm", "i.STM", "k.mod",   "l.MOD",
      "n.mtm", "o.DSM", "p.voc", "q.VOC", "r.wav", "t.sid", "u.DAT", "v.mid", "w.MID",   "x.mpg",
      "y.MP2", "z.mp3", "B.cda", "C.CDA", "D.as",  "E.AS",  "F.wma", "G.WMA", "L.xm.mod"}},
    {"ImpulseTracker", 2, "Impulse Tracker Modules (*.it)", "*.it;*.IT", {"a.it", "b.IT"}},
    {"ExtendedModules", 3, "eXtended Modules (*.xm)", "*.xm;*.XM;", {"d.xm", "e.XM"}},
    {"Screamtracker",
     4,
     "Screamtracker Modules (*.s3m;*.stm)",
     "*.s3m;*.stm;*.STM;*.S3M;",
     {"f.s3m", "g.S3M", "h.stm", "i.STM"}},
    {"Protracker", 5, "Protracker Modules (*.mod)", "*.mod;*.MOD;", {"k.mod", "l.MOD", "L.xm.mod"}},
    {"OtherModules",
     6,
     "Other Module Types (*.mtm;*.dsm)",
     "*.mtm;*.dsm;*.MTM;*.DSM;",
     {"n.mtm", "o.DSM"}},
    {"CreativeVoice", 7, "Creative Labs Voice Files (*.voc)", "*.voc;*.VOC;", {"p.voc", "q.VOC"}},
    {"Waveform", 8, "Microsoft Waveform Audio Files (*.wav)", "*.wav;*.WAV;", {"r.wav"}},
    {"Playsid", 9, "Playsid Files (*.sid;*.dat)", "*.sid;*.SID;*.dat;*.DAT;", {"t.sid", "u.DAT"}},
    {"Midi", 10, "MIDI Audio Files (*.mid)", "*.mid;*.MID;", {"v.mid", "w.MID"}},
    {"Mpeg",
     11,
     "MPEG Audio Files (*.mpg;*.mp2;*.mp3)",
     "*.mpg;*.mp2;*.mp3;*.MPG;*.MP2;*.MP3;",
     {"x.mpg", "y.MP2", "z.mp3"}},
    {"Cdda", 12, "CDDA Audio Tracks (*.cda)", "*.cda;*.CDA;", {"B.cda", "C.CDA"}},
    {"AudioSoft", 13, "AudioSoft Files (*.as)", "*.as;*.AS;", {"D.as", "E.AS"}},
    {"MediaAudio", 14, "Microsoft Media Audio Files (*.wma)", "*.wma;*.WMA", {"F.wma", "G.WMA"}},
};

TEST(AddDialogFilter, HoldsTheFourteenPairsByteForByte) {
    editor::MainWindow form;
    std::string expected;
    for (const auto& row : kFilterRows)
        expected += (expected.empty() ? "" : "|") + row.description + "|" + row.patterns;
    EXPECT_EQ(form.addDialog().filter(), expected);

    // The first entry holds exactly the patterns of the other thirteen.
    const auto filters = platform::parseFilter(form.addDialog().filter());
    ASSERT_EQ(filters.size(), 14u);
    // Multisets keep duplicates, so a pattern listed twice on one side would show. There are 18
    // endings in two cases, hence 36. An empty pattern made from a trailing semicolon would also
    // break the equality, since the first entry has no such semicolon.
    std::multiset<std::string> all(filters[0].patterns.begin(), filters[0].patterns.end());
    std::multiset<std::string> rest;
    for (std::size_t i = 1; i < filters.size(); ++i)
        rest.insert(filters[i].patterns.begin(), filters[i].patterns.end());
    EXPECT_EQ(all.size(), 36u);
    EXPECT_EQ(all, rest);
}

// Waits until Qt's file model has listed the folder, then gives the files it shows.
Names listedFiles(QFileDialog& dialog) {
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    // These are child objects of Qt's own dialog, which a native dialog would not have. The marker
    // name matches no expected set, so the test fails with a readable reason.
    if (!view || !model)
        return {{"<no list view>"}};
    Names names;
    QElapsedTimer timer;
    timer.start();
    int stableRounds = 0;
    std::size_t last = 0;
    // The model reads the folder in the background, so one look may see part of it. The list
    // counts as settled after 20 rounds in a row with the same number of names, and 5 seconds is
    // the limit. An empty list never settles and uses the whole time, in case the names are still
    // to come.
    while (timer.elapsed() < 5000 && stableRounds < 20) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int i = 0; i < model->rowCount(root); ++i) {
            const QModelIndex index = model->index(i, 0, root);
            // The model can keep files that fail the filter and show them disabled, so a row
            // counts only when it is an enabled file.
            if (!model->isDir(index) && (model->flags(index) & Qt::ItemIsEnabled))
                names.insert(platform::fileNameFromQt(model->fileName(index)));
        }
        stableRounds = (!names.empty() && names.size() == last) ? stableRounds + 1 : 0;
        last = names.size();
    }
    return names;
}

class FilterMatchTest : public ::testing::TestWithParam<FilterRow> {};

TEST_P(FilterMatchTest, MatchesExactlyTheListedCasesInARealFolder) {
    const auto& row = GetParam();
    testsupport::TempDir dir;
    for (const auto& name : kFolderFiles)
        testsupport::writeBytes(dir.file(name), "");
    editor::MainWindow form;

    // What Qt's dialog, set up as the add dialog shows it, lists on that filter.
    const platform::FileDialogRequest request{platform::FileDialogKind::Open,
                                              form.addDialog().filter(),
                                              platform::DialogOption::AllowMultiSelect |
                                                  platform::DialogOption::FileMustExist,
                                              dir.path() + "/",
                                              "",
                                              row.index};
    // The dialog is configured but not run: its model lists the folder while listedFiles handles
    // events, so no modal loop is needed.
    QFileDialog dialog;
    platform::configureFileDialog(dialog, request);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(combo, nullptr);
    // The count must be right before the loop, which uses the combo box position as an index into
    // kFilterRows.
    ASSERT_EQ(combo->count(), 14);
    for (int i = 0; i < combo->count(); ++i)
        EXPECT_EQ(platform::fromQt(combo->itemText(i)),
                  kFilterRows[static_cast<std::size_t>(i)].description);
    // The request counts filters from 1 and the combo box from 0.
    EXPECT_EQ(combo->currentIndex(), row.index - 1);
    EXPECT_EQ(listedFiles(dialog), row.matches);
}

INSTANTIATE_TEST_SUITE_P(AddDialog, FilterMatchTest, ::testing::ValuesIn(kFilterRows),
                         testsupport::RowName());

// The real dialog as the window's Add shows it: a filter picked and a file accepted, then the
// dialog shown again.
struct ReopenCase : testsupport::TableRow {
    int picked; // counted from 1
    // Whether the second showing comes from the toolbar button or from the menu item.
    bool againFromToolbar;
    int shownAgain;
};

class FilterAfterAnAdd : public testsupport::SeamTest,
                         public ::testing::WithParamInterface<ReopenCase> {
protected:
    // The program path is a setting of the whole process, so the destructor clears it for the
    // tests that follow. The members are built before this body runs, so dir is ready to use here.
    FilterAfterAnAdd() { platform::testing::setRunningProgramPath(dir.file("Morvane")); }
    ~FilterAfterAnAdd() override { platform::testing::setRunningProgramPath({}); }

    // Runs `command` with the real dialog, which `user` then works as a user would.
    void withRealDialog(const windowtest::Command& command,
                        const std::function<void(QFileDialog&, QComboBox&)>& user) {
        // The command blocks inside the dialog's modal loop, so the user's part is queued first
        // and runs once that loop handles events. Capturing by reference works because the command
        // returns after the dialog has closed.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* types =
                dialog ? dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")) : nullptr;
            // Without the combo box the user's part cannot run. The dialog is still rejected, as
            // its loop would otherwise keep the test waiting forever.
            if (!types) {
                if (dialog)
                    dialog->reject();
                return;
            }
            user(*dialog, *types);
        });
        windowtest::withRealFileDialogs([&] { command(*window); });
    }

    // Declared before the window, so the folder is removed after the window is gone.
    testsupport::TempDir dir;
    std::unique_ptr<editor::MainWindow> window = std::make_unique<editor::MainWindow>();
};

TEST_P(FilterAfterAnAdd, TheToolbarAddOpensOnTheFilterLastAccepted) {
    const auto& c = GetParam();
    testsupport::writeBytes(dir.file("song.xm"), "");
    window->document().addDir = dir.path() + "/";
    withRealDialog(windowtest::button(windowtest::ToolbarCommand::Add),
                   [&](QFileDialog& dialog, QComboBox& types) {
                       // Setting the index from code does not emit activated, the signal that the
                       // dialog follows to change its filter, so the next line sends it.
                       types.setCurrentIndex(c.picked - 1);
                       Q_EMIT types.activated(c.picked - 1); // as the user's pick does
                       dialog.selectFile(QString::fromStdString(dir.file("song.xm")));
                       // accept is protected in QFileDialog but public in QDialog. The call is
                       // virtual, so the cast still reaches QFileDialog's version.
                       static_cast<QDialog&>(dialog).accept(); // runs its checks
                   });
    // The add has to succeed first, or the second showing would have no accepted filter to
    // remember.
    ASSERT_EQ(windowtest::rows(*window), std::vector<std::string>{dir.file("song.xm")});

    int shown = 0;
    withRealDialog(c.againFromToolbar ? windowtest::button(windowtest::ToolbarCommand::Add)
                                      : windowtest::menuItem(windowtest::MenuItem::AddItems),
                   [&](QFileDialog& dialog, QComboBox& types) {
                       shown = types.currentIndex() + 1;
                       dialog.reject();
                   });
    EXPECT_EQ(shown, c.shownAgain);
}

// Last and first check both ends of the range. The menu row picks the third filter and still
// expects 1, because the remembered filter applies to the toolbar button and not to the menu item.
INSTANTIATE_TEST_SUITE_P(RealDialog, FilterAfterAnAdd,
                         ::testing::Values(ReopenCase{"ToolbarKeepsTheThird", 3, true, 3},
                                           ReopenCase{"ToolbarKeepsTheLast", 14, true, 14},
                                           ReopenCase{"ToolbarKeepsTheFirst", 1, true, 1},
                                           ReopenCase{"MenuStartsOnTheFirst", 3, false, 1}),
                         testsupport::RowName());

} // namespace
