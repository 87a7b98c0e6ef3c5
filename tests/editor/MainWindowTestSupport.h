#pragma once

// What a user sees of the main window, read through its real controls, and the user's ways of
// running its commands.
#include "editor/MainToolBar.h"
#include "editor/MainWindow.h"
#include "editor/PlaylistView.h"
#include "platform/FileDialogs.h"
#include "platform/Text.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace windowtest {

using editor::MenuItem;
using editor::ToolbarCommand;

// The captions of the visible list's rows, in order.
inline std::vector<std::string> rows(const editor::MainWindow& window) {
    const QAbstractItemModel* model = window.playlistView()->model();
    std::vector<std::string> rows;
    for (int i = 0; i < model->rowCount(); ++i)
        rows.push_back(platform::fromQt(model->data(model->index(i, 0)).toString()));
    return rows;
}

inline std::vector<int> selectedRows(const editor::MainWindow& window) {
    std::vector<int> rows;
    for (const QModelIndex& index : window.playlistView()->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

inline void selectRows(editor::MainWindow& window, const std::vector<int>& rows) {
    for (int row : rows)
        window.playlistView()->selectionModel()->select(
            window.playlistView()->model()->index(row, 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Fills the playlist as a loaded file would, and the view with it.
inline void setEntries(editor::MainWindow& window, const std::vector<std::string>& entries) {
    window.document().playlist.clear();
    for (const auto& e : entries)
        window.document().playlist.append(e);
    window.rebuildListView();
}

// A click on a toolbar button, or a menu item chosen, as the user does it.
inline void click(editor::MainWindow& window, ToolbarCommand command) {
    window.toolbarButton(command)->click();
}
inline void choose(editor::MainWindow& window, MenuItem item) {
    window.action(item)->trigger();
}

// A way of running a command, for the rows of a table.
using Command = std::function<void(editor::MainWindow&)>;
inline Command button(ToolbarCommand command) {
    return [command](editor::MainWindow& window) { click(window, command); };
}
inline Command menuItem(MenuItem item) {
    return [item](editor::MainWindow& window) { choose(window, item); };
}

// Runs `command` with Qt's own file dialogs instead of scripted answers. A dialog that the
// test does not close itself is closed after 15 s: it must not wait for a user.
template <typename F> void withRealFileDialogs(F&& command) {
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    giveUp.start(15000);
    platform::fileDialogSeam().setScripted(false);
    command();
    platform::fileDialogSeam().setScripted(true);
}

// Counts how often the visible list was rebuilt.
class ResetCounter {
public:
    explicit ResetCounter(editor::MainWindow& window) {
        QObject::connect(window.playlistView()->model(), &QAbstractItemModel::modelReset,
                         window.playlistView(), [this] { ++m_count; });
    }
    int count() const { return m_count; }
    void zero() { m_count = 0; }

private:
    int m_count = 0;
};

} // namespace windowtest
