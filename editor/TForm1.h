#pragma once

#include "platform/FileDialogs.h"
#include "platform/IniFile.h"
#include "platform/StringList.h"

#include <QIcon>
#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QListView;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QToolBar;
class QToolButton;
class QTreeView;

namespace editor {

class PlaylistModel;

// The record of the file that the Playlist belongs to: no file (path empty, marker "Save") or
// has file (the path, marker empty).
struct TCurrentFile {
    std::string PlaylistPath;
    std::string SaveMarker = "Save";
};

// The main window of Morvane.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Working data.
    platform::StringList Playlist;
    TCurrentFile CurrentFile;
    std::optional<std::string> StartupArgument; // set by start-up, used by the first showing
    std::string PrintBuffer;
    std::string OpenDir; // folder of the toolbar Open, ends in "/" or is empty
    std::string AddDir;  // folder of the toolbar Add

    // Controls.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* ExportTo1 = nullptr;
    QMenu* Edit1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* HTMLFile1 = nullptr;
    QAction* TextFile1 = nullptr;
    QAction* AnyFile1 = nullptr;
    QAction* AddItem1 = nullptr;
    QAction* RemoveItem1 = nullptr;
    QAction* MoveUp1 = nullptr;
    QAction* MoveDown1 = nullptr;
    QAction* About1 = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QWidget* ToolButton1 = nullptr; // the toolbar's separators: empty gaps
    QWidget* ToolButton5 = nullptr;
    QWidget* ToolButton8 = nullptr;
    QWidget* ToolButton11 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QToolButton* ToolButton4 = nullptr;
    QToolButton* ToolButton6 = nullptr;
    QToolButton* ToolButton7 = nullptr;
    QToolButton* ToolButton9 = nullptr;
    QToolButton* ToolButton10 = nullptr;
    QToolButton* ToolButton12 = nullptr;
    QToolButton* ToolButton13 = nullptr;

    QTreeView* ListView1 = nullptr;
    QListView* ListBox1 = nullptr;
    QLabel* StatusBar1 = nullptr;
    std::vector<QIcon> ImageList1; // the toolbar's pictures, 32 x 32
    QIcon ImageList2;              // the row picture, 16 x 16

    QMenu* PopupMenu1 = nullptr;
    QAction* MoveUp2 = nullptr;
    QAction* MoveDown2 = nullptr;
    QAction* RemoveItem2 = nullptr;

    platform::OpenFileDialog OpenDialog1; // add dialog
    platform::OpenFileDialog OpenDialog2; // playlist open dialog
    platform::SaveFileDialog SaveDialog1; // playlist save dialog
    platform::SaveFileDialog SaveDialog2; // export dialog

    // The windows that the main window shows; set by start-up.
    QWidget* Form3 = nullptr;
    QWidget* Form4 = nullptr;

    void RebuildListView();

public Q_SLOTS:
    void FormCreate();
    void FormShow();
    void FormClose();

    void New1Click();
    void Open1Click();
    void Save1Click();
    void SaveAs1Click();
    void HTMLFile1Click();
    void TextFile1Click();
    void AnyFile1Click();
    void Print1Click();
    void Exit1Click();
    void AddItem1Click();
    void RemoveItem1Click();
    void MoveUp1Click();
    void MoveDown1Click();
    void About1Click();

    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton9Click();
    void ToolButton10Click();
    void ToolButton12Click();
    void ToolButton13Click();

    void MoveUp2Click();
    void MoveDown2Click();
    void RemoveItem2Click();

    void ListBox1KeyDown(QKeyEvent* key);
    void ListView1KeyDown(QKeyEvent* key);
    void ListView1MouseDown(QMouseEvent* mouse);

    void ToolButton2MouseMove();
    void ToolButton3MouseMove();
    void ToolButton4MouseMove();
    void ToolButton6MouseMove();
    void ToolButton7MouseMove();
    void ToolButton9MouseMove();
    void ToolButton10MouseMove();
    void ToolButton12MouseMove();
    void ToolButton13MouseMove();
    void ToolBar1MouseMove();
    void ListView1MouseMove();
    void ListBox1MouseMove();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string ConfigPath() const;

    // Start-up and the command table.
    void BuildMenus();
    void BuildToolBar();
    void BuildList();
    QToolButton* ToolButtonForAlt(int key) const;
    void ListView1MouseUp(QMouseEvent* mouse);

    // Playlist file commands and editing.
    void SetUpFileDialogs();
    // Loads `path` into the Playlist and makes it the current file.
    void LoadPlaylistFile(const std::string& path);
    // Saves the Playlist to the file a chosen name stands for and makes that the current file.
    void SavePlaylistAs(const std::string& chosen);
    std::vector<bool> SelectedRowFlags() const;
    void MoveSelectedEntry(std::size_t (*target)(std::size_t index, std::size_t count));

    std::unique_ptr<platform::IniFile> ConfigIni;

    PlaylistModel* model_ = nullptr;
    bool shownOnce_ = false;
    bool popupAutoOpen_ = false; // set by each right press in the list
};

} // namespace editor
