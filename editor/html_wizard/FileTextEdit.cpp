#include "FileTextEdit.h"

#include <QKeyEvent>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>

namespace html_wizard {

FileTextEdit::FileTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
}

void FileTextEdit::setFileBytes(const std::string& bytes) {
    m_encoding = chooseMemoEncoding(bytes);
    platform::StringList lines;
    lines.setText(bytes);
    // A byte-order mark stays a character of the text, so that it is written back.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    QString text;
    for (std::size_t i = 0; i < lines.count(); ++i) {
        const std::string_view line = lines[i];
        const auto size = static_cast<qsizetype>(line.size());
        text += m_encoding == MemoEncoding::Utf8 ? QString(utf8(QByteArrayView(line.data(), size)))
                                                 : QString::fromLatin1(line.data(), size);
        text += QLatin1Char('\n');
    }
    setPlainText(text);
    QTextCursor start = textCursor();
    start.movePosition(QTextCursor::Start);
    setTextCursor(start);
}

platform::StringList FileTextEdit::lines() const {
    platform::StringList lines;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        if (!b.next().isValid() && text.isEmpty())
            break; // the text ends with a line break, or is empty
        const QByteArray bytes = m_encoding == MemoEncoding::Utf8 ? text.toUtf8() : text.toLatin1();
        lines.append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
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
