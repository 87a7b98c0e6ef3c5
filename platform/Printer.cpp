#include "Printer.h"

#include "Text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyle>
#include <QTextLayout>
#include <memory>

namespace platform {

namespace {
const char* const kNoDefaultPrinter = "There is no default printer currently selected";
const char* const kInvalidPrinter = "Printer selected is not valid";

std::unique_ptr<QPrinter> openPrinter() {
    if (PrinterSeam& seam = printerSeam(); seam.isScripted()) {
        const std::optional<std::string> pdfFile = seam.nextAnswer(std::nullopt);
        if (!pdfFile)
            throw PrinterError(kNoDefaultPrinter);
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(fileNameToQt(*pdfFile));
        return printer;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw PrinterError(kNoDefaultPrinter);
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        throw PrinterError(kInvalidPrinter);
    return printer;
}

// The characters that begin a new paragraph of plain text, besides the line breaks that no
// entry holds.
bool breaksParagraph(QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

// A paragraph reads from right to left when its first strongly directed character does.
Qt::LayoutDirection directionOf(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirL:
            return Qt::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return Qt::LeftToRight;
}

// The windows repaint while a long job goes on: after its first page, then at most every
// 50 ms. User input waits in the queue until the job is done.
class Repaints {
public:
    void letThrough() {
        if (m_since.isValid() && m_since.elapsed() < 50)
            return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_since.start();
    }

private:
    QElapsedTimer m_since;
};

// Writes paragraphs down the pages of a job. The page is the printable area in device pixels;
// each paragraph is laid out alone, in the font as the printer measures it, and wrapped at the
// page's width.
class PageWriter {
public:
    PageWriter(QPrinter& printer, QPainter& painter, const QFont& font)
        : m_printer(printer), m_painter(painter), m_font(font, &printer), m_width(printer.width()),
          m_flow(printer.height()) {}

    void write(const QString& paragraph) {
        QTextLayout text(paragraph, m_font, &m_printer);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const Qt::LayoutDirection direction = directionOf(paragraph);
        option.setTextDirection(direction);
        option.setAlignment(QStyle::visualAlignment(direction, Qt::AlignLeft));
        text.setTextOption(option);
        text.beginLayout();
        for (QTextLine line = text.createLine(); line.isValid(); line = text.createLine())
            line.setLineWidth(m_width);
        text.endLayout();
        for (int i = 0; i < text.lineCount(); ++i) {
            const QTextLine line = text.lineAt(i);
            const PageFlow::Place at = m_flow.place(line.height());
            if (at.page != m_page) {
                m_printer.newPage();
                m_page = at.page;
                m_repaints.letThrough();
            }
            line.draw(&m_painter, QPointF(0, at.top - line.y()));
        }
    }
    int pageCount() const { return m_flow.pageCount(); }

private:
    QPrinter& m_printer;
    QPainter& m_painter;
    const QFont m_font;
    const qreal m_width;
    PageFlow m_flow;
    int m_page = 0;
    Repaints m_repaints;
};
} // namespace

PrinterSeam& printerSeam() {
    static PrinterSeam seam;
    return seam;
}

PageFlow::Place PageFlow::place(double height) {
    if (!m_pageEmpty && m_bottom + height > m_pageHeight) {
        ++m_page;
        m_bottom = 0;
    }
    const Place at{m_page, m_bottom};
    m_bottom += height;
    m_pageEmpty = false;
    return at;
}

void printLines(std::size_t count, const std::function<QString(std::size_t)>& paragraph,
                const QString& title, const QFont& font) {
    const std::unique_ptr<QPrinter> printer = openPrinter();
    printer->setDocName(title);
    // Qt's default page margins would add margins of our own to the printer's.
    const QPageLayout layout = printer->pageLayout();
    printer->setPageMargins(layout.minimumMargins(), layout.units());

    QPainter painter;
    if (!painter.begin(printer.get()))
        throw PrinterError(kInvalidPrinter);
    painter.setPen(Qt::black);
    PageWriter pages(*printer, painter, font);
    for (std::size_t i = 0; i < count; ++i) {
        const QString text = paragraph(i);
        qsizetype from = 0;
        for (qsizetype at = 0; at <= text.size(); ++at)
            if (at == text.size() || breaksParagraph(text[at])) {
                pages.write(text.mid(from, at - from));
                from = at + 1;
            }
    }
    if (!painter.end())
        throw PrinterError(kInvalidPrinter);
    printerSeam().record({fromQt(title), pages.pageCount()});
}

} // namespace platform
