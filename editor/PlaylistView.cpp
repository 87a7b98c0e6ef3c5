#include "PlaylistView.h"

#include "PlaylistModel.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

namespace editor {

namespace {
constexpr int kFilenameColumnWidth = 480;

// Paints a row as one item of a list: the view draws the focus frame around the whole row.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem row(option);
        row.state &= ~QStyle::State_HasFocus;
        row.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        QStyledItemDelegate::paint(painter, row, index);
    }
};
} // namespace

PlaylistView::PlaylistView(const platform::StringList& playlist, QWidget* parent)
    : QTableView(parent), m_playlist(playlist) {
    m_model = new PlaylistModel(playlist, this);
    m_model->setRowIcon(QIcon(QStringLiteral(":/editor/row16.png")));
    setModel(m_model);
    setItemDelegate(new RowDelegate(this));
    setObjectName(QStringLiteral("playlistView"));
    setFont(QFont(QStringLiteral("Verdana"), 8));
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab moves the focus on to the next control, as in any list.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setIconSize(QSize(16, 16));
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);

    QHeaderView* header = horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setTextElideMode(Qt::ElideNone);
    header->resizeSection(0, kFilenameColumnWidth);

    // The popup opens by the rule of the right button only, never by the keyboard.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    header->setMouseTracking(true);
}

// The reset drops the selection without reporting each deselected range to the view, which
// a scattered selection over a long list would make slow. The rows take their height before
// they are made: a change of it afterwards would be reported row by row.
void PlaylistView::rebuild() {
    if (const int height = firstRowHeight();
        height > 0 && height != verticalHeader()->defaultSectionSize()) {
        const QSignalBlocker rowsOfTheOldList(verticalHeader());
        verticalHeader()->setDefaultSectionSize(height);
    }
    m_model->rebuild();
}

// Every row is as high as the first entry's picture and text need.
int PlaylistView::firstRowHeight() const {
    if (m_playlist.isEmpty())
        return 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect.setWidth(-1);
    const QModelIndex first = m_model->index(0, 0);
    return itemDelegateForIndex(first)->sizeHint(option, first).height();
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

// The keys of a list: Home and End go to the first and last row, Page Up goes up from the top of
// the current row, and Left and Right scroll a column wider than the view.
QModelIndex PlaylistView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return QTableView::moveCursor(action, modifiers);
    switch (action) {
    case MoveHome:
    case MoveEnd:
        return QTableView::moveCursor(action, modifiers | Qt::ControlModifier);
    case MovePageUp: {
        const int row = rowAt(visualRect(current).top() - viewport()->height());
        return m_model->index(std::max(row, 0), 0);
    }
    case MovePrevious:
        return QTableView::moveCursor(MoveUp, modifiers);
    case MoveNext:
        return QTableView::moveCursor(MoveDown, modifiers);
    case MoveLeft:
    case MoveRight: {
        QScrollBar* bar = horizontalScrollBar();
        const int step = action == MoveLeft ? -bar->singleStep() : bar->singleStep();
        bar->setValue(bar->value() + step);
        return current;
    }
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

// A mouse drag or a Shift selection selects whole rows: from the row under its upper edge to
// the one under its lower edge, from the first row or up to the last where an edge lies off
// the rows or beside the column.
void PlaylistView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (rect.isNull())
        return;
    const QPoint topLeft(std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom()));
    const QPoint bottomRight(std::max(rect.left(), rect.right()),
                             std::max(rect.top(), rect.bottom()));
    QModelIndex top = indexAt(topLeft);
    QModelIndex bottom = indexAt(bottomRight);
    if (!top.isValid() && !bottom.isValid()) {
        if (command & QItemSelectionModel::Clear)
            selectionModel()->clear();
        return;
    }
    if (!top.isValid())
        top = m_model->index(0, 0);
    if (!bottom.isValid())
        bottom = m_model->index(m_model->rowCount() - 1, 0);
    selectionModel()->select(QItemSelection(top, bottom), command);
}

void PlaylistView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    keepTopRowAtTop();
}

void PlaylistView::updateGeometries() {
    QTableView::updateGeometries();
    keepTopRowAtTop();
}

// The scroll position is the row at the top, also at the end of the list: its last page shows
// space under the last row, not part of a row above the top.
void PlaylistView::keepTopRowAtTop() {
    QHeaderView* rows = verticalHeader();
    const int top = rows->sectionPosition(verticalScrollBar()->value());
    if (top >= 0 && rows->offset() != top) {
        rows->setOffset(top);
        viewport()->update();
    }
}

void PlaylistView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !(hasFocus() || viewport()->hasFocus()))
        return;
    QStyleOptionViewItem item;
    initViewItemOption(&item);
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(item);
    focus.state |= QStyle::State_KeyboardFocusChange;
    const QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    focus.backgroundColor = item.palette.color(
        group, selectionModel()->isSelected(current) ? QPalette::Highlight : QPalette::Window);
    const QHeaderView* header = horizontalHeader();
    const QRect row = visualRect(current);
    focus.rect =
        style()->visualRect(layoutDirection(), viewport()->rect(),
                            QRect(-header->offset(), row.top(), header->length(), row.height()));
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter);
}

// The popup rule needs the right press after the view has selected the row under it, and the
// release.
void PlaylistView::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        m_popupOpensOnRelease = selectionModel()->hasSelection();
}

void PlaylistView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton || !m_popupOpensOnRelease || !m_popupMenu)
        return;
    m_popupMenu->popup(event->globalPosition().toPoint());
}

} // namespace editor
