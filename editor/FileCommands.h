#pragma once

#include "PlaylistDocument.h"
#include "platform/FileDialogs.h"

#include <string>

class QWidget;

namespace editor {

class PlaylistView;

// New, Open, Save and Save As: the commands that tie the playlist to its file. Each one that
// replaces or empties the playlist leaves the view a row-for-row copy of it again.
class FileCommands {
public:
    FileCommands(QWidget& owner, PlaylistDocument& document, PlaylistView& view);

    // Empties the playlist and forgets its file.
    void newPlaylist();
    // The toolbar's Open: the dialog starts in the remembered folder with the name it holds,
    // and the chosen file's folder is remembered, also when the file then cannot be read.
    void openFromToolbar();
    // The menu's Open: the dialog starts with an empty name wherever it was last; the
    // remembered folder is neither read nor changed.
    void openFromMenu();
    // Writes the playlist back to its file, or asks for a name when it has none.
    void save();
    // Always asks for a name, starting from an empty one.
    void saveAs();
    // Reads `path` into the playlist and makes it the current file. A file that cannot be
    // read, or that holds NUL bytes, leaves the playlist and the current file as they were.
    void load(const std::string& path);

    const platform::OpenFileDialog& openDialog() const { return m_openDialog; }
    const platform::SaveFileDialog& saveDialog() const { return m_saveDialog; }

private:
    // Writes the playlist under the name the chosen one stands for and makes that the file.
    void saveUnder(const std::string& chosen);

    QWidget& m_owner;
    PlaylistDocument& m_document;
    PlaylistView& m_view;
    platform::OpenFileDialog m_openDialog;
    platform::SaveFileDialog m_saveDialog;
};

} // namespace editor
