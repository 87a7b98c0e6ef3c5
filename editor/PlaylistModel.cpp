#include "PlaylistModel.h"

#include "platform/Text.h"

namespace editor {

PlaylistModel::PlaylistModel(const platform::StringList& playlist, QObject* parent)
    : QAbstractListModel(parent), m_playlist(playlist) {}

void PlaylistModel::rebuild() {
    beginResetModel();
    endResetModel();
}

int PlaylistModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_playlist.count());
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_playlist.count())
        return {};
    if (role == Qt::DisplayRole)
        return platform::displayText(m_playlist[static_cast<std::size_t>(index.row())]);
    if (role == Qt::DecorationRole)
        return m_rowIcon;
    return {};
}

QVariant PlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Filename");
    return {};
}

// The view asks for every row's index and flags when it lays itself out: both are kept free of
// further virtual calls, and the flags tell it that no row ever has children.
QModelIndex PlaylistModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || column != 0 || row < 0 ||
        static_cast<std::size_t>(row) >= m_playlist.count())
        return {};
    return createIndex(row, 0);
}

Qt::ItemFlags PlaylistModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

} // namespace editor
