#pragma once

#include "PlaylistDocument.h"
#include "platform/FileDialogs.h"

#include <cstddef>

class QWidget;

namespace editor {

class PlaylistView;

// Add, Remove, Move Up and Move Down: the commands that edit the playlist. Remove and the
// moves act on the view's selected rows, row i standing for entry i; every command leaves the
// view a row-for-row copy of the playlist again.
class EditCommands {
public:
    EditCommands(QWidget& owner, PlaylistDocument& document, PlaylistView& view);

    // The toolbar's Add: the dialog starts in the remembered folder with an empty name and the
    // filter last accepted; the first chosen file's folder is remembered, and the first and the
    // last chosen files change places in the playlist.
    void addFromToolbar();
    // The menu's Add: the dialog starts on "All Supported Files" with the folder and name it
    // holds; the files are appended in the dialog's order, the remembered folder left alone.
    void addFromMenu();
    void removeSelected();
    void moveUp();
    void moveDown();

    platform::OpenFileDialog& addDialog() { return m_addDialog; }

private:
    void moveSelected(std::size_t (*target)(std::size_t index, std::size_t count));

    QWidget& m_owner;
    PlaylistDocument& m_document;
    PlaylistView& m_view;
    platform::OpenFileDialog m_addDialog;
};

} // namespace editor
