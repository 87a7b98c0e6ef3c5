#include "MainWindow.h"

#include "ConfigFile.h"
#include "MainToolBar.h"
#include "PlaylistView.h"
#include "StartupArgument.h"
#include "platform/Application.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

// The pictures live in a static library: their registration must be asked for by name.
static void initEditorResources() {
    Q_INIT_RESOURCE(editor);
}

namespace editor {

namespace {
constexpr int kClientWidth = 509;
constexpr int kClientHeight = 376;
constexpr int kStatusBarHeight = 19;

std::size_t indexOf(ToolbarCommand command) {
    static_assert(static_cast<std::size_t>(ToolbarCommand::Exit) + 1 == kToolbarCommandCount);
    return static_cast<std::size_t>(command);
}

std::size_t indexOf(MenuItem item) {
    static_assert(static_cast<std::size_t>(MenuItem::PopupRemoveItems) + 1 == kMenuItemCount);
    return static_cast<std::size_t>(item);
}
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    initEditorResources();
    setWindowTitle(QStringLiteral("Morvane 1.6"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/editor/morvane32.png")));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // No toolbar menu on a right click: the window has no context menu of its own.
    setContextMenuPolicy(Qt::NoContextMenu);

    buildList();
    m_fileCommands = std::make_unique<FileCommands>(*this, m_document, *m_playlistView);
    m_editCommands = std::make_unique<EditCommands>(*this, m_document, *m_playlistView);
    m_exportCommands = std::make_unique<ExportCommands>(*this, m_document.playlist);
    m_statusLabel = new QLabel(this);
    statusBar()->addWidget(m_statusLabel, 1);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(kStatusBarHeight);
    buildMenus();
    buildToolbar();
    setFixedSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);

    // Keys and mouse moves of the command table are looked at on their way to the controls.
    qApp->installEventFilter(this);
    readSettings();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The views read the playlist until they are gone: take them down while it still exists.
    delete centralWidget();
}

void MainWindow::setOtherWindows(QWidget* aboutWindow, QWidget* htmlWizard) {
    m_aboutWindow = aboutWindow;
    m_htmlWizard = htmlWizard;
}

void MainWindow::rebuildListView() {
    m_playlistView->rebuild();
}

QToolButton* MainWindow::toolbarButton(ToolbarCommand command) const {
    return m_toolbarButtons[indexOf(command)];
}

QAction* MainWindow::action(MenuItem item) const {
    return m_actions[indexOf(item)];
}

// --- Building the window ----------------------------------------------------------------

void MainWindow::buildList() {
    auto* central = new QWidget(this);
    // Created first, so first in tab order; it lies under the list view and is never seen.
    // It holds the focus for the keys and shows nothing: the playlist is the data, and laying
    // out a second view of a million rows would double the cost of every rebuild.
    m_hiddenList = new QListView(central);
    m_hiddenList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_hiddenList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_hiddenList->setGeometry(0, 0, 121, 97);
    m_hiddenList->setMouseTracking(true);
    m_hiddenList->viewport()->setMouseTracking(true);

    m_playlistView = new PlaylistView(m_document.playlist, central);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_playlistView);
    setCentralWidget(central);
    setTabOrder(m_hiddenList, m_playlistView);
}

// No command runs while a print goes on: the window only repaints then.
std::function<void()> MainWindow::command(void (MainWindow::*handler)()) {
    return [this, handler] {
        if (!m_exportCommands->isPrinting())
            platform::Application::guard([this, handler] { (this->*handler)(); });
    };
}

QAction* MainWindow::addMenuItem(QMenu* menu, MenuItem item, const char* caption,
                                 void (MainWindow::*handler)()) {
    QAction* action = menu->addAction(QString::fromLatin1(caption), this, command(handler));
    m_actions[indexOf(item)] = action;
    return action;
}

void MainWindow::buildMenus() {
    m_fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    addMenuItem(m_fileMenu, MenuItem::New, "&New", &MainWindow::onNew);
    addMenuItem(m_fileMenu, MenuItem::Open, "&Open", &MainWindow::onOpenFromMenu);
    m_fileMenu->addSeparator();
    addMenuItem(m_fileMenu, MenuItem::Save, "&Save", &MainWindow::onSave);
    addMenuItem(m_fileMenu, MenuItem::SaveAs, "Save &As...", &MainWindow::onSaveAs);
    m_fileMenu->addSeparator();
    m_exportMenu = m_fileMenu->addMenu(QStringLiteral("Export &To"));
    addMenuItem(m_exportMenu, MenuItem::ExportHtml, "&HTML File", &MainWindow::onExportHtml);
    addMenuItem(m_exportMenu, MenuItem::ExportText, "&Text File", &MainWindow::onExportText);
    addMenuItem(m_exportMenu, MenuItem::ExportAnyFile, "&Any File", &MainWindow::onExportAnyFile);
    m_fileMenu->addSeparator();
    addMenuItem(m_fileMenu, MenuItem::Print, "&Print", &MainWindow::onPrint);
    m_fileMenu->addSeparator();
    addMenuItem(m_fileMenu, MenuItem::Exit, "&Exit", &MainWindow::onExit);

    m_editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    addMenuItem(m_editMenu, MenuItem::AddItems, "&Add Items", &MainWindow::onAddFromMenu);
    addMenuItem(m_editMenu, MenuItem::RemoveItems, "&Remove Items", &MainWindow::onRemove);
    m_editMenu->addSeparator();
    addMenuItem(m_editMenu, MenuItem::MoveUp, "Move &Up", &MainWindow::onMoveUp);
    addMenuItem(m_editMenu, MenuItem::MoveDown, "Move &Down", &MainWindow::onMoveDown);

    m_helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    addMenuItem(m_helpMenu, MenuItem::About, "&About", &MainWindow::onAbout);

    // The menu shortcuts act in every window of the program; a modal dialog or message box
    // blocks the main window and with it these.
    const std::pair<MenuItem, QKeySequence> shortcuts[] = {
        {MenuItem::New, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {MenuItem::Open, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {MenuItem::Save, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {MenuItem::SaveAs, QKeySequence(Qt::Key_F12)},
        {MenuItem::Exit, QKeySequence(Qt::CTRL | Qt::Key_E)},
    };
    for (const auto& [item, keys] : shortcuts) {
        action(item)->setShortcut(keys);
        action(item)->setShortcutContext(Qt::ApplicationShortcut);
    }

    m_playlistPopup = new QMenu(this);
    addMenuItem(m_playlistPopup, MenuItem::PopupMoveUp, "Move &Up", &MainWindow::onMoveUp);
    addMenuItem(m_playlistPopup, MenuItem::PopupMoveDown, "Move &Down", &MainWindow::onMoveDown);
    m_playlistPopup->addSeparator();
    addMenuItem(m_playlistPopup, MenuItem::PopupRemoveItems, "&Remove Items",
                &MainWindow::onRemove);
    m_playlistView->setPopupMenu(m_playlistPopup);
}

void MainWindow::buildToolbar() {
    struct Button {
        ToolbarCommand command;
        bool gapBefore;
        const char* caption;
        int picture;            // index of :/editor/toolbarN.png
        const char* hint;       // the tooltip; none when null
        const char* statusText; // shown while the pointer moves over it
        void (MainWindow::*handler)();
    };
    // Exit's hint "Exit" is switched off, so it shows no tooltip.
    static const Button kButtons[] = {
        {ToolbarCommand::New, true, "&New", 0, nullptr, "New Playlist", &MainWindow::onNew},
        {ToolbarCommand::Open, false, "&Open", 1, "Open Playlist", "Open Playlist",
         &MainWindow::onOpenFromToolbar},
        {ToolbarCommand::Save, false, "&Save", 2, "Save Playlist", "Save Playlist",
         &MainWindow::onSave},
        {ToolbarCommand::Add, true, "&Add", 6, "Add Item", "Add Items",
         &MainWindow::onAddFromToolbar},
        {ToolbarCommand::Remove, false, "&Remove", 3, "Remove Item", "Remove Items",
         &MainWindow::onRemove},
        {ToolbarCommand::MoveUp, true, "&Up", 7, "Move Up", "Move Up", &MainWindow::onMoveUp},
        {ToolbarCommand::MoveDown, false, "&Down", 8, "Move Down", "Move Down",
         &MainWindow::onMoveDown},
        {ToolbarCommand::About, true, "&About", 4, "About Morvane", "About Morvane",
         &MainWindow::onAbout},
        {ToolbarCommand::Exit, false, "&Exit", 5, nullptr, "Exit", &MainWindow::onExit},
    };

    m_toolbar = new MainToolBar(this);
    addToolBar(m_toolbar);
    for (const Button& b : kButtons) {
        if (b.gapBefore)
            m_toolbar->addGap();
        const QIcon picture(QStringLiteral(":/editor/toolbar%1.png").arg(b.picture));
        QToolButton* button = m_toolbar->addButton(b.caption, picture, b.hint, b.statusText);
        connect(button, &QToolButton::clicked, this, command(b.handler));
        m_toolbarButtons[indexOf(b.command)] = button;
    }
    connect(m_toolbar, &MainToolBar::statusTextChanged, m_statusLabel, &QLabel::setText);
}

// --- Life cycle and settings -------------------------------------------------------------

void MainWindow::readSettings() {
    readDialogFolders(m_document);
}

void MainWindow::writeSettings() {
    writeDialogFolders(m_document);
}

void MainWindow::loadStartupArgument() {
    if (!m_startupArgument)
        return;
    // Taken out first: whatever happens below, the load is attempted once.
    const std::string argument = std::move(*m_startupArgument);
    m_startupArgument.reset();
    if (!isStartupPlaylist(argument))
        return;
    // The list is replaced only once the whole file is read: a failure leaves it empty, in
    // line with the (empty) view.
    m_fileCommands->load(argument);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_shownOnce) {
        m_shownOnce = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
        m_hiddenList->setFocus();
    }
    platform::Application::guard([this] { loadStartupArgument(); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_exportCommands->holdsClose()) {
        event->ignore();
        return;
    }
    // Accepted first: a failing write is shown by the central handler and the window still
    // closes.
    event->accept();
    platform::Application::guard([this] { writeSettings(); });
}

// --- Keys and the pointer ----------------------------------------------------------------

bool MainWindow::filterKey(QObject* watched, QKeyEvent* key) {
    // The menu shortcuts go before any control's own use of the key (a line edit's Ctrl+E
    // under X11 key bindings), in every window, unless a modal box or a menu is open.
    if (key->type() == QEvent::ShortcutOverride && !QApplication::activeModalWidget() &&
        !QApplication::activePopupWidget()) {
        for (MenuItem item :
             {MenuItem::New, MenuItem::Open, MenuItem::Save, MenuItem::SaveAs, MenuItem::Exit})
            if (action(item)->shortcut() == QKeySequence(key->keyCombination()))
                return true; // not claimed: the shortcut map takes it
    }
    if (key->modifiers() == Qt::AltModifier && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        if (QToolButton* button = m_toolbar->buttonForAlt(key->key())) {
            // Claiming the override keeps the menu bar from taking the key.
            if (key->type() == QEvent::ShortcutOverride)
                key->accept();
            else
                button->click();
            return true;
        }
    }
    // Delete removes in either list, whatever the modifiers, and goes on to the control.
    if (key->type() == QEvent::KeyPress && key->key() == Qt::Key_Delete &&
        (watched == m_hiddenList || watched == m_playlistView))
        std::invoke(command(&MainWindow::onRemove));
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        return filterKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseMove:
        if (watched == m_playlistView->viewport() ||
            watched == m_playlistView->horizontalHeader() || watched == m_hiddenList->viewport())
            m_statusLabel->clear();
        return false;
    default:
        return false;
    }
}

// --- Commands ----------------------------------------------------------------------------

void MainWindow::onNew() {
    m_fileCommands->newPlaylist();
}

void MainWindow::onOpenFromToolbar() {
    m_fileCommands->openFromToolbar();
}

void MainWindow::onOpenFromMenu() {
    m_fileCommands->openFromMenu();
}

void MainWindow::onSave() {
    m_fileCommands->save();
}

void MainWindow::onSaveAs() {
    m_fileCommands->saveAs();
}

void MainWindow::onAddFromToolbar() {
    m_editCommands->addFromToolbar();
}

void MainWindow::onAddFromMenu() {
    m_editCommands->addFromMenu();
}

void MainWindow::onRemove() {
    m_editCommands->removeSelected();
}

void MainWindow::onMoveUp() {
    m_editCommands->moveUp();
}

void MainWindow::onMoveDown() {
    m_editCommands->moveDown();
}

void MainWindow::onExportText() {
    m_exportCommands->exportTextFile();
}

void MainWindow::onExportAnyFile() {
    m_exportCommands->exportAnyFile();
}

void MainWindow::onPrint() {
    m_exportCommands->print();
}

namespace {
// Shows a modeless window, or brings it to the front when it is shown already.
void bringUp(QWidget* window) {
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

void MainWindow::onExportHtml() {
    bringUp(m_htmlWizard);
}

void MainWindow::onAbout() {
    bringUp(m_aboutWindow);
}

void MainWindow::onExit() {
    close();
}

} // namespace editor
