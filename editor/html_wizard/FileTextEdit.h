#pragma once

#include "platform/DisplayEncoding.h"
#include "platform/StringList.h"

#include <QPlainTextEdit>
#include <string_view>

namespace html_wizard {

// The existing file's text on the target page: shows the file's lines, wrapping long ones on
// screen only, and gives back the lines in the bytes of the file they came from. Each line is
// shown in its own encoding (UTF-8 or Windows-1252) and written back in it; a line that the
// user splits or types keeps the encoding of the line it came from.
class FileTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit FileTextEdit(QWidget* parent);

    // The text of the file `bytes`, split as line list text is read; the caret at its start.
    void setFileBytes(std::string_view bytes);
    // The lines in the file's bytes (a wrapped line is one line; a final line break adds none).
    platform::StringList lines() const;
    // The line that holds the end of the selection, from 0 to the number of lines.
    int selectionEndLine() const;

protected:
    // Shift+Enter makes a line break as Enter does, never a line separator inside the line.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // For a line of ASCII, and for typing into it: the file's own.
    platform::DisplayEncoding m_textEncoding = platform::DisplayEncoding::Utf8;
};

} // namespace html_wizard
