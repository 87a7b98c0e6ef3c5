#include "TForm1.h"

#include "ConfigFile.h"
#include "ExportRules.h"
#include "PlaylistModel.h"
#include "PlaylistRules.h"
#include "StartupArgument.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/PathName.h"
#include "platform/Printer.h"
#include "platform/RunningProgram.h"
#include "platform/ScopeExit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

// The pictures live in a static library: their registration must be asked for by name.
static void InitEditorResources() {
    Q_INIT_RESOURCE(editor);
}

namespace editor {

namespace {

constexpr int ClientWidth = 509;
constexpr int ClientHeight = 376;
constexpr int ToolBarHeight = 54;
constexpr int ToolButtonWidth = 53;
constexpr int ToolButtonHeight = 52;
constexpr int SeparatorWidth = 8;
constexpr int StatusBarHeight = 19;
constexpr int FilenameColumnWidth = 480;

// The toolbar lays its buttons and gaps edge to edge: no frame, margin or spacing of its own.
class FlushToolBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_ToolBarFrameWidth:
        case PM_ToolBarItemMargin:
        case PM_ToolBarItemSpacing:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// The report view: the popup rule needs the right press after the view has selected the row
// under it, and the release.
class ReportView : public QTreeView {
public:
    std::function<void(QMouseEvent*)> MouseDown;
    std::function<void(QMouseEvent*)> MouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QTreeView::mousePressEvent(event);
        if (MouseDown)
            MouseDown(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QTreeView::mouseReleaseEvent(event);
        if (MouseUp)
            MouseUp(event);
    }
};

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    InitEditorResources();
    setWindowTitle(QStringLiteral("Morvane 1.6"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/editor/morvane32.png")));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // No toolbar menu on a right click: the window has no context menu of its own.
    setContextMenuPolicy(Qt::NoContextMenu);

    model_ = new PlaylistModel(Playlist, this);

    BuildList();
    BuildMenus();
    BuildToolBar();

    StatusBar1 = new QLabel(this);
    statusBar()->addWidget(StatusBar1, 1);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(StatusBarHeight);
    setFixedSize(ClientWidth, MainMenu1->sizeHint().height() + ClientHeight);

    SetUpFileDialogs();
    FormCreate();
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
    // The views read the Playlist until they are gone: take them down while it still exists.
    delete centralWidget();
}

void TForm1::BuildList() {
    ImageList2 = QIcon(QStringLiteral(":/editor/row16.png"));
    model_->SetRowIcon(ImageList2);

    auto* central = new QWidget(this);
    // Created first, so first in tab order; it lies under the list view and is never seen.
    // It holds the focus for the keys and shows nothing: the Playlist is the data, and laying
    // out a second view of a million rows would double the cost of every rebuild.
    ListBox1 = new QListView(central);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setGeometry(0, 0, 121, 97);
    ListBox1->setMouseTracking(true);
    ListBox1->viewport()->setMouseTracking(true);

    auto* view = new ReportView;
    view->setParent(central);
    view->MouseDown = [this](QMouseEvent* mouse) {
        if (mouse->button() == Qt::RightButton)
            ListView1MouseDown(mouse);
    };
    view->MouseUp = [this](QMouseEvent* mouse) { ListView1MouseUp(mouse); };
    ListView1 = view;
    ListView1->setModel(model_);
    ListView1->setFont(QFont(QStringLiteral("Verdana"), 8));
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSortingEnabled(false);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->header()->setSortIndicatorShown(false);
    ListView1->header()->setSectionsMovable(false);
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->resizeSection(0, FilenameColumnWidth);
    // The popup opens by the rule of the right button only, never by the keyboard.
    ListView1->setContextMenuPolicy(Qt::PreventContextMenu);
    ListView1->setMouseTracking(true);
    ListView1->viewport()->setMouseTracking(true);
    ListView1->header()->setMouseTracking(true);

    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView1);
    setCentralWidget(central);
    setTabOrder(ListBox1, ListView1);
}

void TForm1::BuildMenus() {
    MainMenu1 = menuBar();
    mnuFile = MainMenu1->addMenu(QStringLiteral("&File"));
    New1 = mnuFile->addAction(QStringLiteral("&New"), this,
                              platform::guarded(this, &TForm1::New1Click));
    Open1 = mnuFile->addAction(QStringLiteral("&Open"), this,
                               platform::guarded(this, &TForm1::Open1Click));
    mnuFile->addSeparator();
    Save1 = mnuFile->addAction(QStringLiteral("&Save"), this,
                               platform::guarded(this, &TForm1::Save1Click));
    SaveAs1 = mnuFile->addAction(QStringLiteral("Save &As..."), this,
                                 platform::guarded(this, &TForm1::SaveAs1Click));
    mnuFile->addSeparator();
    ExportTo1 = mnuFile->addMenu(QStringLiteral("Export &To"));
    HTMLFile1 = ExportTo1->addAction(QStringLiteral("&HTML File"), this,
                                     platform::guarded(this, &TForm1::HTMLFile1Click));
    TextFile1 = ExportTo1->addAction(QStringLiteral("&Text File"), this,
                                     platform::guarded(this, &TForm1::TextFile1Click));
    AnyFile1 = ExportTo1->addAction(QStringLiteral("&Any File"), this,
                                    platform::guarded(this, &TForm1::AnyFile1Click));
    mnuFile->addSeparator();
    Print1 = mnuFile->addAction(QStringLiteral("&Print"), this,
                                platform::guarded(this, &TForm1::Print1Click));
    mnuFile->addSeparator();
    Exit1 = mnuFile->addAction(QStringLiteral("&Exit"), this,
                               platform::guarded(this, &TForm1::Exit1Click));
    Edit1 = MainMenu1->addMenu(QStringLiteral("&Edit"));
    AddItem1 = Edit1->addAction(QStringLiteral("&Add Items"), this,
                                platform::guarded(this, &TForm1::AddItem1Click));
    RemoveItem1 = Edit1->addAction(QStringLiteral("&Remove Items"), this,
                                   platform::guarded(this, &TForm1::RemoveItem1Click));
    Edit1->addSeparator();
    MoveUp1 = Edit1->addAction(QStringLiteral("Move &Up"), this,
                               platform::guarded(this, &TForm1::MoveUp1Click));
    MoveDown1 = Edit1->addAction(QStringLiteral("Move &Down"), this,
                                 platform::guarded(this, &TForm1::MoveDown1Click));
    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    About1 = Help1->addAction(QStringLiteral("&About"), this,
                              platform::guarded(this, &TForm1::About1Click));

    // The menu shortcuts act in every window of the program; a modal dialog or message box
    // blocks the main window and with it these.
    const std::pair<QAction*, QKeySequence> shortcuts[] = {
        {New1, QKeySequence(Qt::CTRL | Qt::Key_N)},  {Open1, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {Save1, QKeySequence(Qt::CTRL | Qt::Key_S)}, {SaveAs1, QKeySequence(Qt::Key_F12)},
        {Exit1, QKeySequence(Qt::CTRL | Qt::Key_E)},
    };
    for (const auto& [action, keys] : shortcuts) {
        action->setShortcut(keys);
        action->setShortcutContext(Qt::ApplicationShortcut);
    }

    PopupMenu1 = new QMenu(this);
    MoveUp2 = PopupMenu1->addAction(QStringLiteral("Move &Up"), this,
                                    platform::guarded(this, &TForm1::MoveUp2Click));
    MoveDown2 = PopupMenu1->addAction(QStringLiteral("Move &Down"), this,
                                      platform::guarded(this, &TForm1::MoveDown2Click));
    PopupMenu1->addSeparator();
    RemoveItem2 = PopupMenu1->addAction(QStringLiteral("&Remove Items"), this,
                                        platform::guarded(this, &TForm1::RemoveItem2Click));
}

void TForm1::BuildToolBar() {
    for (int i = 0; i < 9; ++i)
        ImageList1.emplace_back(QStringLiteral(":/editor/toolbar%1.png").arg(i));

    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* style = new FlushToolBarStyle;
    style->setParent(ToolBar1);
    ToolBar1->setStyle(style);
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->toggleViewAction()->setVisible(false);
    ToolBar1->setFixedHeight(ToolBarHeight);
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->setMouseTracking(true);

    const auto separator = [this] {
        auto* gap = new QWidget(ToolBar1);
        gap->setFixedSize(SeparatorWidth, ToolBarHeight);
        ToolBar1->addWidget(gap);
        return gap;
    };
    const auto button = [this](const char* caption, int picture, const char* hint,
                               void (TForm1::*handler)()) {
        auto* b = new QToolButton(ToolBar1);
        b->setText(QString::fromLatin1(caption));
        // Alt + the letter is the toolbar's own rule (eventFilter), asked before the menu bar;
        // the button's automatic mnemonic would be ambiguous with "&Edit".
        b->setShortcut(QKeySequence());
        b->setIcon(ImageList1[static_cast<std::size_t>(picture)]);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(ToolButtonWidth, ToolButtonHeight);
        if (hint)
            b->setToolTip(QString::fromLatin1(hint));
        b->setMouseTracking(true);
        ToolBar1->addWidget(b);
        connect(b, &QToolButton::clicked, this, platform::guarded(this, handler));
        return b;
    };
    ToolButton1 = separator();
    ToolButton2 = button("&New", 0, nullptr, &TForm1::ToolButton2Click);
    ToolButton3 = button("&Open", 1, "Open Playlist", &TForm1::ToolButton3Click);
    ToolButton4 = button("&Save", 2, "Save Playlist", &TForm1::ToolButton4Click);
    ToolButton5 = separator();
    ToolButton6 = button("&Add", 6, "Add Item", &TForm1::ToolButton6Click);
    ToolButton7 = button("&Remove", 3, "Remove Item", &TForm1::ToolButton7Click);
    ToolButton8 = separator();
    ToolButton9 = button("&Up", 7, "Move Up", &TForm1::ToolButton9Click);
    ToolButton10 = button("&Down", 8, "Move Down", &TForm1::ToolButton10Click);
    ToolButton11 = separator();
    ToolButton12 = button("&About", 4, "About Morvane", &TForm1::ToolButton12Click);
    // Its hint "Exit" is switched off, so it shows no tooltip.
    ToolButton13 = button("&Exit", 5, nullptr, &TForm1::ToolButton13Click);

    // Keys and mouse moves of the command table are looked at on their way to the controls.
    qApp->installEventFilter(this);
}

// The reset drops the selection without reporting each deselected range to the view, which
// a scattered selection over a long list would make slow.
void TForm1::RebuildListView() {
    model_->Reset();
}

// --- Life cycle --------------------------------------------------------------------------

void TForm1::FormCreate() {
    CurrentFile = TCurrentFile{};
    ConfigIni = std::make_unique<platform::IniFile>(ConfigPath());
    OpenDir = ConfigIni->readString("Dialogs", "Open", "");
    AddDir = ConfigIni->readString("Dialogs", "Add", "");
    PrintBuffer.clear();
}

void TForm1::FormShow() {
    if (!StartupArgument)
        return;
    // Taken out first: whatever happens below, the load is attempted once.
    const std::string argument = std::move(*StartupArgument);
    StartupArgument.reset();
    if (!IsStartupPlaylist(argument))
        return;
    // The list is replaced only once the whole file is read: a failure leaves it empty, in
    // line with the (empty) view.
    LoadPlaylistFile(argument);
}

void TForm1::FormClose() {
    ConfigIni = std::make_unique<platform::IniFile>(ConfigPath());
    ConfigIni->writeString("Dialogs", "Open", OpenDir);
    ConfigIni->writeString("Dialogs", "Add", AddDir);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    if (!shownOnce_) {
        shownOnce_ = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        ListBox1->setFocus();
    }
    FormShow();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Accepted first: a failing write is shown by the central handler and the window still
    // closes.
    event->accept();
    FormClose();
}

std::string TForm1::ConfigPath() const {
    return ConfigFileFor(platform::runningProgramPath());
}

// --- Command table: keys and mouse -------------------------------------------------------

void TForm1::ListBox1KeyDown(QKeyEvent* key) {
    if (key->key() == Qt::Key_Delete)
        ToolButton7Click();
}

void TForm1::ListView1KeyDown(QKeyEvent* key) {
    if (key->key() == Qt::Key_Delete)
        ToolButton7Click();
}

void TForm1::ListView1MouseDown(QMouseEvent*) {
    popupAutoOpen_ = ListView1->selectionModel()->hasSelection();
}

void TForm1::ListView1MouseUp(QMouseEvent* mouse) {
    if (mouse->button() != Qt::RightButton || !popupAutoOpen_)
        return;
    PopupMenu1->popup(mouse->globalPosition().toPoint());
}

void TForm1::ToolButton2MouseMove() {
    StatusBar1->setText(QStringLiteral("New Playlist"));
}
void TForm1::ToolButton3MouseMove() {
    StatusBar1->setText(QStringLiteral("Open Playlist"));
}
void TForm1::ToolButton4MouseMove() {
    StatusBar1->setText(QStringLiteral("Save Playlist"));
}
void TForm1::ToolButton6MouseMove() {
    StatusBar1->setText(QStringLiteral("Add Items"));
}
void TForm1::ToolButton7MouseMove() {
    StatusBar1->setText(QStringLiteral("Remove Items"));
}
void TForm1::ToolButton9MouseMove() {
    StatusBar1->setText(QStringLiteral("Move Up"));
}
void TForm1::ToolButton10MouseMove() {
    StatusBar1->setText(QStringLiteral("Move Down"));
}
void TForm1::ToolButton12MouseMove() {
    StatusBar1->setText(QStringLiteral("About Morvane"));
}
void TForm1::ToolButton13MouseMove() {
    StatusBar1->setText(QStringLiteral("Exit"));
}
void TForm1::ToolBar1MouseMove() {
    StatusBar1->clear();
}
void TForm1::ListView1MouseMove() {
    StatusBar1->clear();
}
void TForm1::ListBox1MouseMove() {
    StatusBar1->clear();
}

// The toolbar's buttons in the order in which Alt looks for a letter.
QToolButton* TForm1::ToolButtonForAlt(int key) const {
    if (key < Qt::Key_A || key > Qt::Key_Z)
        return nullptr;
    const QKeySequence alt(Qt::ALT | Qt::Key(key));
    for (QToolButton* b : {ToolButton2, ToolButton3, ToolButton4, ToolButton6, ToolButton7,
                           ToolButton9, ToolButton10, ToolButton12, ToolButton13})
        if (QKeySequence::mnemonic(b->text()) == alt)
            return b;
    return nullptr;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The menu shortcuts go before any control's own use of the key (a line edit's Ctrl+E
        // under X11 key bindings), in every window, unless a modal box or a menu is open.
        if (event->type() == QEvent::ShortcutOverride && !QApplication::activeModalWidget() &&
            !QApplication::activePopupWidget()) {
            for (const QAction* action : {New1, Open1, Save1, SaveAs1, Exit1})
                if (action->shortcut() == QKeySequence(key->keyCombination()))
                    return true; // not claimed: the shortcut map takes it
        }
        if (key->modifiers() == Qt::AltModifier && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == this) {
            if (QToolButton* b = ToolButtonForAlt(key->key())) {
                // Claiming the override keeps the menu bar from taking the key.
                if (event->type() == QEvent::ShortcutOverride) {
                    event->accept();
                } else {
                    b->click();
                }
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress) {
            if (watched == ListBox1)
                ListBox1KeyDown(key);
            else if (watched == ListView1)
                ListView1KeyDown(key);
        }
        return false;
    }
    case QEvent::MouseMove: {
        if (watched == ListView1->viewport() || watched == ListView1->header())
            ListView1MouseMove();
        else if (watched == ListBox1->viewport())
            ListBox1MouseMove();
        else if (watched == ToolButton1 || watched == ToolButton5 || watched == ToolButton8 ||
                 watched == ToolButton11)
            ToolBar1MouseMove(); // the separators are the toolbar's own gaps
        else if (watched == ToolBar1) {
            // A button's move, passed on by the button, is the button's.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (!qobject_cast<QToolButton*>(ToolBar1->childAt(at)))
                ToolBar1MouseMove();
        } else {
            const std::pair<QObject*, void (TForm1::*)()> buttons[] = {
                {ToolButton2, &TForm1::ToolButton2MouseMove},
                {ToolButton3, &TForm1::ToolButton3MouseMove},
                {ToolButton4, &TForm1::ToolButton4MouseMove},
                {ToolButton6, &TForm1::ToolButton6MouseMove},
                {ToolButton7, &TForm1::ToolButton7MouseMove},
                {ToolButton9, &TForm1::ToolButton9MouseMove},
                {ToolButton10, &TForm1::ToolButton10MouseMove},
                {ToolButton12, &TForm1::ToolButton12MouseMove},
                {ToolButton13, &TForm1::ToolButton13MouseMove},
            };
            for (const auto& [button, handler] : buttons)
                if (watched == button)
                    (this->*handler)();
        }
        return false;
    }
    default:
        return false;
    }
}

// --- Playlist file commands --------------------------------------------------------------

namespace {
// Ends a command that changes the Playlist: the rows are rebuilt however the command leaves,
// so the view stays a row-for-row copy even after a failure half way.
auto rebuildOnExit(TForm1& form) {
    return platform::ScopeExit([&form] { form.RebuildListView(); });
}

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
    OpenDialog1.setFilter(AddFilter);
    OpenDialog2.setFilter("Playlist Files (*.m3u)|*.m3u");
    OpenDialog2.setOptions(platform::DialogOption::HideReadOnly |
                           platform::DialogOption::EnableSizing);
    SaveDialog1.setFilter("Playlist File (*.m3u)|*.m3u");
    SaveDialog1.setOptions(
        platform::DialogOption::OverwritePrompt | platform::DialogOption::CreatePrompt |
        platform::DialogOption::HideReadOnly | platform::DialogOption::EnableSizing);
    // The prompts ask about the file that will really be written, ".m3u" appended.
    SaveDialog1.setNameToJudge(
        [](const std::string& chosen) { return PlaylistSaveTarget(chosen); });
}

void TForm1::ToolButton2Click() {
    const auto rebuild = rebuildOnExit(*this);
    CurrentFile.SaveMarker = "Save";
    CurrentFile.PlaylistPath.clear();
    Playlist.clear();
}

void TForm1::New1Click() {
    ToolButton2Click();
}

// The load replaces the Playlist only once the whole file is read, so a failed load leaves
// the Playlist, and with it the view, as they were.
void TForm1::LoadPlaylistFile(const std::string& path) {
    Playlist.loadFromFile(path);
    const auto rebuild = rebuildOnExit(*this);
    CurrentFile.SaveMarker.clear();
    CurrentFile.PlaylistPath = path;
}

void TForm1::SavePlaylistAs(const std::string& chosen) {
    const std::string target = PlaylistSaveTarget(chosen);
    Playlist.saveToFile(target);
    CurrentFile.PlaylistPath = target;
    CurrentFile.SaveMarker.clear();
}

void TForm1::ToolButton3Click() {
    OpenDialog2.setInitialDir(OpenDir);
    if (!OpenDialog2.execute(this))
        return;
    const std::string chosen = OpenDialog2.fileName();
    OpenDir = platform::folderOf(chosen);
    LoadPlaylistFile(chosen);
}

void TForm1::Open1Click() {
    OpenDialog2.setFileName({});
    OpenDialog2.execute(this);
    if (OpenDialog2.fileName().empty())
        return;
    LoadPlaylistFile(OpenDialog2.fileName());
}

void TForm1::ToolButton4Click() {
    if (CurrentFile.SaveMarker != "Save") {
        Playlist.saveToFile(CurrentFile.PlaylistPath);
        return;
    }
    if (!SaveDialog1.execute(this))
        return;
    SavePlaylistAs(SaveDialog1.fileName());
}

void TForm1::Save1Click() {
    ToolButton4Click();
}

void TForm1::SaveAs1Click() {
    SaveDialog1.setFileName({});
    SaveDialog1.execute(this);
    if (SaveDialog1.fileName().empty())
        return;
    SavePlaylistAs(SaveDialog1.fileName());
}

// --- Playlist editing --------------------------------------------------------------------

namespace {
constexpr platform::DialogOptions AddOptions =
    platform::DialogOption::AllowMultiSelect | platform::DialogOption::FileMustExist;
} // namespace

void TForm1::ToolButton6Click() {
    OpenDialog1.setOptions(AddOptions);
    OpenDialog1.setInitialDir(AddDir);
    OpenDialog1.setFileName({});
    if (!OpenDialog1.execute(this))
        return;
    AddDir = platform::folderOf(OpenDialog1.fileName());
    const auto rebuild = rebuildOnExit(*this);
    AppendToolbarAdd(Playlist, OpenDialog1.files());
}

void TForm1::AddItem1Click() {
    OpenDialog1.setOptions(AddOptions);
    OpenDialog1.setFilterIndex(1);
    if (!OpenDialog1.execute(this))
        return;
    const auto rebuild = rebuildOnExit(*this);
    for (const auto& file : OpenDialog1.files())
        Playlist.append(file);
}

std::vector<bool> TForm1::SelectedRowFlags() const {
    // Walk the selection's ranges, not every row's state: a large scattered selection on a
    // long list stays linear.
    std::vector<bool> selected(Playlist.count(), false);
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
    const auto rebuild = rebuildOnExit(*this);
    Playlist.removeFlagged(remove);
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
        if (top >= Playlist.count())
            continue;
        if (bottom > top || (first && *first != top))
            several = true;
        first = first ? std::min(*first, top) : top;
    }
    if (!first)
        return;
    if (several) {
        platform::MessageBox::show(this, "Please select only one item!", "Morvane",
                                   platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
        return;
    }
    const std::size_t to = target(*first, Playlist.count());
    Playlist.move(*first, to);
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

void TForm1::TextFile1Click() {
    SaveDialog2.setFilter("Text Files (*.*)|*.*");
    if (!SaveDialog2.execute(this))
        return;
    Playlist.saveToFile(TextExportTarget(SaveDialog2.fileName()));
}

void TForm1::AnyFile1Click() {
    SaveDialog2.setFilter("All Files (*.*)|*.*");
    if (!SaveDialog2.execute(this))
        return;
    Playlist.saveToFile(SaveDialog2.fileName());
}

void TForm1::Print1Click() {
    // The buffer is empty between commands, also after one that failed.
    const platform::ScopeExit emptyOnExit([this] { std::string().swap(PrintBuffer); });

    PrintBuffer = Playlist.text(); // every entry followed by CR LF
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    platform::printLines(PrintBuffer, PrintJobTitle(PrintBuffer), font);
}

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
