#include "FileTextEdit.h"

#include "MemoEncoding.h"
#include "platform/Text.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <vector>

namespace html_wizard {

namespace {

// A block's state tells the encoding of its line. The editor gives a block that a line break
// splits off no state: it takes the state of the block before it, the line it came from.
enum LineState : int { kSplitOff = -1, kFileEncoding = 0, kUtf8 = 1, kWindows1252 = 2 };

LineState stateOf(std::optional<platform::DisplayEncoding> encoding) {
    if (!encoding)
        return kFileEncoding;
    return *encoding == platform::DisplayEncoding::Utf8 ? kUtf8 : kWindows1252;
}

// The line byte by byte as Windows-1252, also where it would read as UTF-8.
QString windows1252Text(std::string_view line) {
    QString text(static_cast<qsizetype>(line.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : line)
        *out++ = QChar(platform::windows1252ToUnicode(static_cast<unsigned char>(byte)));
    return text;
}

} // namespace

FileTextEdit::FileTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
}

void FileTextEdit::setFileBytes(const std::string& bytes) {
    m_textEncoding = memoTextEncoding(bytes);
    platform::StringList lines;
    lines.setText(bytes);
    QString text;
    std::vector<LineState> states;
    states.reserve(lines.count());
    for (std::size_t i = 0; i < lines.count(); ++i) {
        const std::string_view line = lines[i];
        const LineState state = stateOf(memoLineEncoding(line));
        text += state == kWindows1252 ? windows1252Text(line) : platform::displayText(line);
        text += QLatin1Char('\n');
        states.push_back(state);
    }
    setPlainText(text);
    QTextBlock block = document()->begin();
    for (std::size_t i = 0; i < states.size() && block.isValid(); ++i, block = block.next())
        block.setUserState(states[i]);
    QTextCursor start = textCursor();
    start.movePosition(QTextCursor::Start);
    setTextCursor(start);
}

platform::StringList FileTextEdit::lines() const {
    platform::StringList lines;
    int state = kFileEncoding;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (!b.next().isValid() && text.isEmpty())
            break; // the text ends with a line break, or is empty
        if (b.userState() != kSplitOff)
            state = b.userState();
        const platform::DisplayEncoding encoding = state == kUtf8 ? platform::DisplayEncoding::Utf8
                                                   : state == kWindows1252
                                                       ? platform::DisplayEncoding::Windows1252
                                                       : m_textEncoding;
        lines.append(platform::bytesFromDisplay(text, encoding));
    }
    return lines;
}

int FileTextEdit::selectionEndLine() const {
    return document()->findBlock(textCursor().selectionEnd()).blockNumber();
}

void FileTextEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

} // namespace html_wizard
