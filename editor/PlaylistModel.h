#pragma once

#include "platform/StringList.h"

#include <QAbstractListModel>
#include <QIcon>

namespace editor {

// The visible list's view of the Playlist: one row per entry, the entry as caption, the row
// picture before it. It holds no copy of the entries; a reset is the whole rebuild.
class PlaylistModel : public QAbstractListModel {
    Q_OBJECT
public:
    PlaylistModel(const platform::StringList& playlist, QObject* parent = nullptr);

    void setRowIcon(const QIcon& icon) { m_rowIcon = icon; }
    // Every row read anew from the playlist.
    void rebuild();

    QModelIndex index(int row, int column = 0,
                      const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const platform::StringList& m_playlist;
    QIcon m_rowIcon;
};

} // namespace editor
