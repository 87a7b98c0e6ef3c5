#pragma once

#include "RowSelection.h"
#include "platform/StringList.h"

#include <QTableView>
#include <vector>

class QMenu;

namespace editor {

class PlaylistModel;

// The visible list: a report view with one column, "Filename", one row per playlist entry.
// It is a row-for-row copy of the playlist only after rebuild(). Its popup menu opens on a
// right click, and only when a row is selected then. No row has a laid-out item of its own:
// all are as high as the first one needs, and found by arithmetic.
class PlaylistView : public QTableView {
    Q_OBJECT
public:
    PlaylistView(const platform::StringList& playlist, QWidget* parent);

    // Empties the rows and adds one per entry, in order; no row is selected afterwards.
    void rebuild();
    std::vector<bool> selectedRowFlags() const;
    RowChoice singleSelectedRow() const;
    // Only the selected state: no focus mark, no scrolling.
    void selectRow(std::size_t row);
    void setPopupMenu(QMenu* menu) { m_popupMenu = menu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    std::vector<RowRange> selectedRanges() const;
    int firstRowHeight() const;
    void keepTopRowAtTop();

    const platform::StringList& m_playlist;
    PlaylistModel* m_model = nullptr;
    QMenu* m_popupMenu = nullptr;
    bool m_popupOpensOnRelease = false; // decided by each right press
};

} // namespace editor
