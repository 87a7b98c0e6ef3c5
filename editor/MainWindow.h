#pragma once

#include "EditCommands.h"
#include "ExportCommands.h"
#include "FileCommands.h"
#include "PlaylistDocument.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLabel;
class QListView;
class QMenu;
class QToolButton;

namespace editor {

class MainToolBar;
class PlaylistView;

// The toolbar's buttons, left to right.
enum class ToolbarCommand { New, Open, Save, Add, Remove, MoveUp, MoveDown, About, Exit };
inline constexpr std::size_t kToolbarCommandCount = 9;

// The items of the main menu and of the list's popup menu.
enum class MenuItem {
    New,
    Open,
    Save,
    SaveAs,
    ExportHtml,
    ExportText,
    ExportAnyFile,
    Print,
    Exit,
    AddItems,
    RemoveItems,
    MoveUp,
    MoveDown,
    About,
    PopupMoveUp,
    PopupMoveDown,
    PopupRemoveItems,
};
inline constexpr std::size_t kMenuItemCount = 17;

// The main window of Morvane: menu, toolbar, the visible list and the status bar around the
// playlist. The commands live in FileCommands, EditCommands and ExportCommands; the window
// builds the controls, binds them to the commands and keeps the settings file.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up hands over the argument of the command line; the first showing loads it when it
    // names a ".m3u" file, and then drops it.
    void setStartupArgument(std::string argument) { m_startupArgument = std::move(argument); }
    const std::optional<std::string>& startupArgument() const { return m_startupArgument; }
    // The windows that the main window shows.
    void setOtherWindows(QWidget* aboutWindow, QWidget* htmlWizard);

    const platform::StringList& playlist() const { return m_document.playlist; }
    PlaylistDocument& document() { return m_document; }
    const PlaylistDocument& document() const { return m_document; }
    // Makes the visible list a row-for-row copy of the playlist again.
    void rebuildListView();

    PlaylistView* playlistView() const { return m_playlistView; }
    // The list that holds the keyboard focus at first; it lies under the visible list.
    QListView* hiddenList() const { return m_hiddenList; }
    QLabel* statusLabel() const { return m_statusLabel; }
    MainToolBar* toolbar() const { return m_toolbar; }
    QToolButton* toolbarButton(ToolbarCommand command) const;
    QAction* action(MenuItem item) const;
    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* exportMenu() const { return m_exportMenu; }
    QMenu* editMenu() const { return m_editMenu; }
    QMenu* helpMenu() const { return m_helpMenu; }
    QMenu* playlistPopup() const { return m_playlistPopup; }

    // The dialogs keep what they hold from one showing to the next.
    platform::OpenFileDialog& addDialog() { return m_editCommands->addDialog(); }
    const platform::SaveFileDialog& playlistSaveDialog() const {
        return m_fileCommands->saveDialog();
    }
    platform::SaveFileDialog& exportDialog() { return m_exportCommands->exportDialog(); }
    const std::string& printBuffer() const { return m_exportCommands->printBuffer(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildList();
    void buildMenus();
    void buildToolbar();
    std::function<void()> command(void (MainWindow::*handler)());
    QAction* addMenuItem(QMenu* menu, MenuItem item, const char* caption,
                         void (MainWindow::*handler)());
    bool filterKey(QObject* watched, QKeyEvent* key);
    void readSettings();
    void writeSettings();
    void loadStartupArgument();

    void onNew();
    void onOpenFromToolbar();
    void onOpenFromMenu();
    void onSave();
    void onSaveAs();
    void onExportHtml();
    void onExportText();
    void onExportAnyFile();
    void onPrint();
    void onExit();
    void onAddFromToolbar();
    void onAddFromMenu();
    void onRemove();
    void onMoveUp();
    void onMoveDown();
    void onAbout();

    PlaylistDocument m_document;
    std::optional<std::string> m_startupArgument;

    QMenu* m_fileMenu = nullptr;
    QMenu* m_exportMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QMenu* m_playlistPopup = nullptr;
    std::array<QAction*, kMenuItemCount> m_actions{};
    MainToolBar* m_toolbar = nullptr;
    std::array<QToolButton*, kToolbarCommandCount> m_toolbarButtons{};
    PlaylistView* m_playlistView = nullptr;
    QListView* m_hiddenList = nullptr;
    QLabel* m_statusLabel = nullptr;
    QWidget* m_aboutWindow = nullptr;
    QWidget* m_htmlWizard = nullptr;

    // Made once the list they work on is there.
    std::unique_ptr<FileCommands> m_fileCommands;
    std::unique_ptr<EditCommands> m_editCommands;
    std::unique_ptr<ExportCommands> m_exportCommands;
    bool m_shownOnce = false;
};

} // namespace editor
