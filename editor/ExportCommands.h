#pragma once

#include "platform/FileDialogs.h"
#include "platform/StringList.h"

#include <string>

class QWidget;

namespace editor {

// The text and any-file exports and Print: they put the playlist somewhere other than its
// file, and change neither the playlist nor the current file.
class ExportCommands {
public:
    ExportCommands(QWidget& owner, const platform::StringList& playlist);

    // Writes the playlist under the chosen name, ".txt" appended unless it ends in exactly that.
    void exportTextFile();
    // Writes the playlist under exactly the chosen name.
    void exportAnyFile();
    // Prints the entries, one a paragraph, as one job on the default printer. The windows
    // repaint meanwhile and take no input; a print asked for while one runs is not started.
    void print();
    bool isPrinting() const { return m_printing; }
    // A close of the window that arrives while it prints waits for the job's end: true when
    // it is held back, and the window is then closed once the job is done.
    bool holdsClose();

    platform::SaveFileDialog& exportDialog() { return m_exportDialog; }
    // Empty between commands, also after one that failed.
    const std::string& printBuffer() const { return m_printBuffer; }

private:
    QWidget& m_owner;
    const platform::StringList& m_playlist;
    platform::SaveFileDialog m_exportDialog;
    std::string m_printBuffer;
    bool m_printing = false;
    bool m_closeWhenPrinted = false;
};

} // namespace editor
