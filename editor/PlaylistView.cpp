#include "PlaylistView.h"

#include "PlaylistModel.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

namespace editor {

namespace {
constexpr int kFilenameColumnWidth = 480;
} // namespace

PlaylistView::PlaylistView(const platform::StringList& playlist, QWidget* parent)
    : QTreeView(parent), m_playlist(playlist) {
    m_model = new PlaylistModel(playlist, this);
    m_model->setRowIcon(QIcon(QStringLiteral(":/editor/row16.png")));
    setModel(m_model);
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setIconSize(QSize(16, 16));
    header()->setSortIndicatorShown(false);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->resizeSection(0, kFilenameColumnWidth);
    // The popup opens by the rule of the right button only, never by the keyboard.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    header()->setMouseTracking(true);
}

// The reset drops the selection without reporting each deselected range to the view, which
// a scattered selection over a long list would make slow.
void PlaylistView::rebuild() {
    m_model->rebuild();
}

std::vector<RowRange> PlaylistView::selectedRanges() const {
    std::vector<RowRange> ranges;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        if (!range.parent().isValid())
            ranges.push_back({range.top(), range.bottom()});
    return ranges;
}

std::vector<bool> PlaylistView::selectedRowFlags() const {
    return editor::selectedRowFlags(selectedRanges(), m_playlist.count());
}

RowChoice PlaylistView::singleSelectedRow() const {
    return chooseSingleRow(selectedRanges(), m_playlist.count());
}

void PlaylistView::selectRow(std::size_t row) {
    selectionModel()->select(m_model->index(static_cast<int>(row), 0),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The popup rule needs the right press after the view has selected the row under it, and the
// release.
void PlaylistView::mousePressEvent(QMouseEvent* event) {
    QTreeView::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        m_popupOpensOnRelease = selectionModel()->hasSelection();
}

void PlaylistView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeView::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton || !m_popupOpensOnRelease || !m_popupMenu)
        return;
    m_popupMenu->popup(event->globalPosition().toPoint());
}

} // namespace editor
