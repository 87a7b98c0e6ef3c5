#include "FileTextEdit.h"

#include "MemoEncoding.h"
#include "platform/StringList.h"
#include "platform/Text.h"

#include <QKeyEvent>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
QChar* appendWindows1252(QChar* out, std::string_view line) {
    for (const char byte : line)
        *out++ = QChar(platform::windows1252ToUnicode(static_cast<unsigned char>(byte)));
    return out;
}

// A line of ASCII, one character a byte.
QChar* appendAscii(QChar* out, std::string_view line) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= line.size(); i += 16, out += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < line.size(); ++i)
        *out++ = QChar(static_cast<char16_t>(line[i]));
    return out;
}

} // namespace

FileTextEdit::FileTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
}

void FileTextEdit::setFileBytes(std::string_view bytes) {
    setPlainText(QString());
    // The text goes in at the end in pieces, each written once into one reused string, in one
    // edit that cannot be undone, as setPlainText() puts it: so a text of many megabytes needs
    // no string of its own size.
    QTextDocument* const doc = document();
    const bool undoable = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor end(doc);
    end.beginEditBlock();
    constexpr qsizetype kPiece = qsizetype{1} << 19;
    QString piece(kPiece, Qt::Uninitialized);
    QChar* out = piece.data();
    const auto insertPiece = [&](qsizetype room) {
        piece.truncate(out - piece.constData());
        end.insertText(piece);
        piece.resize(std::max(kPiece, room));
        out = piece.data();
    };
    // A byte-order mark stays a character of its line, so that it is written back.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    std::vector<LineState> states;
    bool windows1252 = false;
    const bool whole =
        platform::splitLineListText(bytes, [&](std::size_t offset, std::size_t size) {
            const std::string_view line = bytes.substr(offset, size);
            // No byte gives more than one UTF-16 unit; the line break gives one.
            const auto room = static_cast<qsizetype>(size) + 1;
            if (piece.constData() + piece.size() - out < room)
                insertPiece(room);
            const LineState state = stateOf(memoLineEncoding(line));
            if (state == kFileEncoding)
                out = appendAscii(out, line);
            else if (state == kUtf8)
                out = utf8.appendToBuffer(out, QByteArrayView(line.data(), room - 1));
            else
                out = appendWindows1252(out, line);
            *out++ = QLatin1Char('\n');
            windows1252 = windows1252 || state == kWindows1252;
            states.push_back(state);
        });
    insertPiece(0);
    end.endEditBlock();
    doc->setUndoRedoEnabled(undoable);
    doc->setModified(false);
    // Past a NUL nothing is shown, but the file's encoding is that of all its bytes.
    m_textEncoding = !whole        ? memoTextEncoding(bytes)
                     : windows1252 ? platform::DisplayEncoding::Windows1252
                                   : platform::DisplayEncoding::Utf8;
    QTextBlock block = doc->begin();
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
