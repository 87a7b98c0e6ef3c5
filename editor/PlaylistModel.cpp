#include "PlaylistModel.h"

#include "platform/Text.h"

namespace editor {

PlaylistModel::PlaylistModel(const platform::StringList& playlist, QObject* parent)
    : QAbstractListModel(parent), playlist_(playlist) {}

void PlaylistModel::Reset() {
    beginResetModel();
    endResetModel();
}

int PlaylistModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(playlist_.Count());
}

QVariant PlaylistModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= playlist_.Count())
        return {};
    if (role == Qt::DisplayRole)
        return platform::ToQt(playlist_[static_cast<std::size_t>(index.row())]);
    if (role == Qt::DecorationRole)
        return rowIcon_;
    return {};
}

QVariant PlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Filename");
    return {};
}

Qt::ItemFlags PlaylistModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace editor
