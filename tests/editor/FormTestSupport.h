#pragma once

// What a user sees of the main window, read through its real controls.
#include "editor/TForm1.h"
#include "platform/Text.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

namespace formtest {

// The captions of the visible list's rows, in order.
inline std::vector<std::string> Rows(const editor::TForm1& form) {
    const QAbstractItemModel* model = form.ListView1->model();
    std::vector<std::string> rows;
    for (int i = 0; i < model->rowCount(); ++i)
        rows.push_back(platform::fromQt(model->data(model->index(i, 0)).toString()));
    return rows;
}

inline std::vector<int> SelectedRows(const editor::TForm1& form) {
    std::vector<int> rows;
    for (const QModelIndex& index : form.ListView1->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

inline void SelectRows(editor::TForm1& form, const std::vector<int>& rows) {
    for (int row : rows)
        form.ListView1->selectionModel()->select(form.ListView1->model()->index(row, 0),
                                                 QItemSelectionModel::Select |
                                                     QItemSelectionModel::Rows);
}

// Fills the Playlist as a loaded file would, and the view with it.
inline void SetEntries(editor::TForm1& form, const std::vector<std::string>& entries) {
    form.Playlist.clear();
    for (const auto& e : entries)
        form.Playlist.append(e);
    form.RebuildListView();
}

// Counts how often the visible list was rebuilt.
class ResetCounter {
public:
    explicit ResetCounter(editor::TForm1& form) {
        QObject::connect(form.ListView1->model(), &QAbstractItemModel::modelReset, form.ListView1,
                         [this] { ++count_; });
    }
    int Count() const { return count_; }
    void Zero() { count_ = 0; }

private:
    int count_ = 0;
};

} // namespace formtest
