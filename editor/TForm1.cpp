#include "TForm1.h"

#include "PlaylistModel.h"
#include "PlaylistRules.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace editor {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Morvane 1.6"));

    model_ = new PlaylistModel(Playlist, this);

    auto* central = new QWidget(this);
    ListBox1 = new QListView(central);
    ListBox1->setModel(model_);
    ListView1 = new QTreeView(central);
    ListView1->setModel(model_);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSortIndicatorShown(false);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView1);
    setCentralWidget(central);

    MainMenu1 = menuBar();
    mnuFile = MainMenu1->addMenu(QStringLiteral("&File"));
    New1 = mnuFile->addAction(QStringLiteral("&New"), this, &TForm1::New1Click);
    Open1 = mnuFile->addAction(QStringLiteral("&Open"), this, &TForm1::Open1Click);
    mnuFile->addSeparator();
    Save1 = mnuFile->addAction(QStringLiteral("&Save"), this, &TForm1::Save1Click);
    SaveAs1 = mnuFile->addAction(QStringLiteral("Save &As..."), this, &TForm1::SaveAs1Click);
    mnuFile->addSeparator();
    ExportTo1 = mnuFile->addMenu(QStringLiteral("Export &To"));
    HTMLFile1 = ExportTo1->addAction(QStringLiteral("&HTML File"), this, &TForm1::HTMLFile1Click);
    TextFile1 = ExportTo1->addAction(QStringLiteral("&Text File"), this, &TForm1::TextFile1Click);
    AnyFile1 = ExportTo1->addAction(QStringLiteral("&Any File"), this, &TForm1::AnyFile1Click);
    mnuFile->addSeparator();
    Print1 = mnuFile->addAction(QStringLiteral("&Print"), this, &TForm1::Print1Click);
    mnuFile->addSeparator();
    Exit1 = mnuFile->addAction(QStringLiteral("&Exit"), this, &TForm1::Exit1Click);
    Edit1 = MainMenu1->addMenu(QStringLiteral("&Edit"));
    AddItem1 = Edit1->addAction(QStringLiteral("&Add Items"), this, &TForm1::AddItem1Click);
    RemoveItem1 =
        Edit1->addAction(QStringLiteral("&Remove Items"), this, &TForm1::RemoveItem1Click);
    Edit1->addSeparator();
    MoveUp1 = Edit1->addAction(QStringLiteral("Move &Up"), this, &TForm1::MoveUp1Click);
    MoveDown1 = Edit1->addAction(QStringLiteral("Move &Down"), this, &TForm1::MoveDown1Click);
    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    About1 = Help1->addAction(QStringLiteral("&About"), this, &TForm1::About1Click);

    PopupMenu1 = new QMenu(this);
    MoveUp2 = PopupMenu1->addAction(QStringLiteral("Move &Up"), this, &TForm1::MoveUp2Click);
    MoveDown2 = PopupMenu1->addAction(QStringLiteral("Move &Down"), this, &TForm1::MoveDown2Click);
    PopupMenu1->addSeparator();
    RemoveItem2 =
        PopupMenu1->addAction(QStringLiteral("&Remove Items"), this, &TForm1::RemoveItem2Click);

    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    const auto button = [this](const char* caption, void (TForm1::*handler)()) {
        auto* b = new QToolButton(ToolBar1);
        b->setText(QString::fromLatin1(caption));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        ToolBar1->addWidget(b);
        connect(b, &QToolButton::clicked, this, handler);
        return b;
    };
    ToolButton2 = button("&New", &TForm1::ToolButton2Click);
    ToolButton3 = button("&Open", &TForm1::ToolButton3Click);
    ToolButton4 = button("&Save", &TForm1::ToolButton4Click);
    ToolBar1->addSeparator();
    ToolButton6 = button("&Add", &TForm1::ToolButton6Click);
    ToolButton7 = button("&Remove", &TForm1::ToolButton7Click);
    ToolBar1->addSeparator();
    ToolButton9 = button("&Up", &TForm1::ToolButton9Click);
    ToolButton10 = button("&Down", &TForm1::ToolButton10Click);
    ToolBar1->addSeparator();
    ToolButton12 = button("&About", &TForm1::ToolButton12Click);
    ToolButton13 = button("&Exit", &TForm1::ToolButton13Click);

    StatusBar1 = new QLabel(this);
    statusBar()->addWidget(StatusBar1, 1);

    SetUpFileDialogs();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::RebuildListView() {
    ListView1->clearSelection();
    model_->Reset();
}

// --- Life cycle --------------------------------------------------------------------------

void TForm1::FormCreate() {}

void TForm1::FormShow() {}

void TForm1::FormClose() {}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

std::string TForm1::ConfigPath() const {
    return {};
}

// --- Playlist file commands --------------------------------------------------------------

namespace {
// Ends a command that changes the Playlist: the rows are rebuilt however the command leaves,
// so the view stays a row-for-row copy even after a failure half way.
class RebuildOnExit {
public:
    explicit RebuildOnExit(TForm1& form) : form_(form) {}
    ~RebuildOnExit() { form_.RebuildListView(); }
    RebuildOnExit(const RebuildOnExit&) = delete;
    RebuildOnExit& operator=(const RebuildOnExit&) = delete;

private:
    TForm1& form_;
};

const char* const AddFilter =
    "All Supported Files|*.it;*.xm;*.s3m;*.stm;*.mod;*.mtm;*.dsm;*.voc;*.wav;*.sid;*.dat;*.mid;"
    "*.mpg;*.mp3;*.mp2;*.cda;*.IT;*.XM;*.S3M;*.STM;*.MOD;*.MTM;*.DSM;*.VOC;*.WAV;*.SID;*.DAT;"
    "*.MID;*.MPG;*.MP3;*.MP2;*.CDA;*.as;*.AS;*.wma;*.WMA"
    "|Impulse Tracker Modules (*.it)|*.it;*.IT"
    "|eXtended Modules (*.xm)|*.xm;*.XM;"
    "|Screamtracker Modules (*.s3m;*.stm)|*.s3m;*.stm;*.STM;*.S3M;"
    "|Protracker Modules (*.mod)|*.mod;*.MOD;"
    "|Other Module Types (*.mtm;*.dsm)|*.mtm;*.dsm;*.MTM;*.DSM;"
    "|Creative Labs Voice Files (*.voc)|*.voc;*.VOC;"
    "|Microsoft Waveform Audio Files (*.wav)|*.wav;*.WAV;"
    "|Playsid Files (*.sid;*.dat)|*.sid;*.SID;*.dat;*.DAT;"
    "|MIDI Audio Files (*.mid)|*.mid;*.MID;"
    "|MPEG Audio Files (*.mpg;*.mp2;*.mp3)|*.mpg;*.mp2;*.mp3;*.MPG;*.MP2;*.MP3;"
    "|CDDA Audio Tracks (*.cda)|*.cda;*.CDA;"
    "|AudioSoft Files (*.as)|*.as;*.AS;"
    "|Microsoft Media Audio Files (*.wma)|*.wma;*.WMA";
} // namespace

void TForm1::SetUpFileDialogs() {
    OpenDialog1.Filter = AddFilter;
    OpenDialog2.Filter = "Playlist Files (*.m3u)|*.m3u";
    OpenDialog2.Options = platform::ofHideReadOnly | platform::ofEnableSizing;
    SaveDialog1.Filter = "Playlist File (*.m3u)|*.m3u";
    SaveDialog1.Options = platform::ofOverwritePrompt | platform::ofCreatePrompt |
                          platform::ofHideReadOnly | platform::ofEnableSizing;
    // The prompts ask about the file that will really be written, ".m3u" appended.
    SaveDialog1.NameToJudge = [](const std::string& chosen) { return PlaylistSaveTarget(chosen); };
}

void TForm1::ToolButton2Click() {
    RebuildOnExit rebuild(*this);
    CurrentFile.SaveMarker = "Save";
    CurrentFile.PlaylistPath.clear();
    Playlist.Clear();
}

void TForm1::New1Click() {
    ToolButton2Click();
}

// The load replaces the Playlist only once the whole file is read, so a failed load leaves
// the Playlist, and with it the view, as they were.
void TForm1::ToolButton3Click() {
    OpenDialog2.InitialDir = OpenDir;
    if (!OpenDialog2.Execute(this))
        return;
    const std::string chosen = OpenDialog2.FileName;
    OpenDir = ExtractFolder(chosen);
    Playlist.LoadFromFile(chosen);
    RebuildOnExit rebuild(*this);
    CurrentFile.SaveMarker.clear();
    CurrentFile.PlaylistPath = chosen;
}

void TForm1::Open1Click() {
    OpenDialog2.FileName.clear();
    OpenDialog2.Execute(this);
    if (OpenDialog2.FileName.empty())
        return;
    const std::string chosen = OpenDialog2.FileName;
    Playlist.LoadFromFile(chosen);
    RebuildOnExit rebuild(*this);
    CurrentFile.SaveMarker.clear();
    CurrentFile.PlaylistPath = chosen;
}

void TForm1::ToolButton4Click() {
    if (CurrentFile.SaveMarker != "Save") {
        Playlist.SaveToFile(CurrentFile.PlaylistPath);
        return;
    }
    if (!SaveDialog1.Execute(this))
        return;
    const std::string target = PlaylistSaveTarget(SaveDialog1.FileName);
    Playlist.SaveToFile(target);
    CurrentFile.PlaylistPath = target;
    CurrentFile.SaveMarker.clear();
}

void TForm1::Save1Click() {
    ToolButton4Click();
}

void TForm1::SaveAs1Click() {
    SaveDialog1.FileName.clear();
    SaveDialog1.Execute(this);
    if (SaveDialog1.FileName.empty())
        return;
    const std::string target = PlaylistSaveTarget(SaveDialog1.FileName);
    Playlist.SaveToFile(target);
    CurrentFile.PlaylistPath = target;
    CurrentFile.SaveMarker.clear();
}

// --- Playlist editing --------------------------------------------------------------------

namespace {
constexpr unsigned AddOptions = platform::ofAllowMultiSelect | platform::ofFileMustExist;
} // namespace

void TForm1::ToolButton6Click() {
    OpenDialog1.Options = AddOptions;
    OpenDialog1.InitialDir = AddDir;
    OpenDialog1.FileName.clear();
    if (!OpenDialog1.Execute(this))
        return;
    AddDir = ExtractFolder(OpenDialog1.FileName);
    RebuildOnExit rebuild(*this);
    AppendToolbarAdd(Playlist, OpenDialog1.Files);
}

void TForm1::AddItem1Click() {
    OpenDialog1.Options = AddOptions;
    OpenDialog1.FilterIndex = 1;
    if (!OpenDialog1.Execute(this))
        return;
    RebuildOnExit rebuild(*this);
    for (const auto& file : OpenDialog1.Files)
        Playlist.Add(file);
}

std::vector<bool> TForm1::SelectedRowFlags() const {
    // Walk the selection's ranges, not every row's state: a large scattered selection on a
    // long list stays linear.
    std::vector<bool> selected(Playlist.Count(), false);
    const QItemSelection selection = ListView1->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        if (range.parent().isValid())
            continue;
        const auto bottom =
            std::min<std::size_t>(static_cast<std::size_t>(range.bottom()) + 1, selected.size());
        for (auto row = static_cast<std::size_t>(range.top()); row < bottom; ++row)
            selected[row] = true;
    }
    return selected;
}

void TForm1::ToolButton7Click() {
    const std::vector<bool> remove = SelectedRowFlags();
    RebuildOnExit rebuild(*this);
    Playlist.DeleteFlagged(remove);
}

void TForm1::RemoveItem1Click() {
    ToolButton7Click();
}

void TForm1::RemoveItem2Click() {
    ToolButton7Click();
}

void TForm1::MoveSelectedEntry(std::size_t (*target)(std::size_t, std::size_t)) {
    std::optional<std::size_t> first;
    bool several = false;
    const QItemSelection selection = ListView1->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        if (range.parent().isValid() || range.top() < 0)
            continue;
        const auto top = static_cast<std::size_t>(range.top());
        const auto bottom = static_cast<std::size_t>(range.bottom());
        if (top >= Playlist.Count())
            continue;
        if (bottom > top || (first && *first != top))
            several = true;
        first = first ? std::min(*first, top) : top;
    }
    if (!first)
        return;
    if (several) {
        platform::MessageBox::Show(this, "Please select only one item!", "Morvane",
                                   platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
        return;
    }
    const std::size_t to = target(*first, Playlist.Count());
    Playlist.Move(*first, to);
    RebuildListView();
    // Only the selected state: no focus mark, no scrolling.
    ListView1->selectionModel()->select(model_->index(static_cast<int>(to), 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TForm1::ToolButton9Click() {
    MoveSelectedEntry(&MoveUpTarget);
}

void TForm1::MoveUp1Click() {
    ToolButton9Click();
}

void TForm1::MoveUp2Click() {
    ToolButton9Click();
}

void TForm1::ToolButton10Click() {
    MoveSelectedEntry(&MoveDownTarget);
}

void TForm1::MoveDown1Click() {
    ToolButton10Click();
}

void TForm1::MoveDown2Click() {
    ToolButton10Click();
}

// --- Export and printing -----------------------------------------------------------------

void TForm1::TextFile1Click() {}

void TForm1::AnyFile1Click() {}

void TForm1::Print1Click() {}

// --- Other windows and exit --------------------------------------------------------------

void TForm1::HTMLFile1Click() {
    if (!Form4)
        return;
    Form4->show();
    Form4->raise();
    Form4->activateWindow();
}

void TForm1::About1Click() {
    ToolButton12Click();
}

void TForm1::ToolButton12Click() {
    if (!Form3)
        return;
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}

void TForm1::Exit1Click() {
    ToolButton13Click();
}

void TForm1::ToolButton13Click() {
    close();
}

} // namespace editor
