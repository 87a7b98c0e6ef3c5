#include "Printer.h"

#include "Text.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QTextDocument>
#include <algorithm>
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

} // namespace

PrinterSeam& printerSeam() {
    static PrinterSeam seam;
    return seam;
}

void printLines(const QStringList& paragraphs, const QString& title, const QFont& font) {
    const std::unique_ptr<QPrinter> printer = openPrinter();
    printer->setDocName(title);
    // Qt's default page margins would add margins of our own to the printer's.
    const QPageLayout layout = printer->pageLayout();
    printer->setPageMargins(layout.minimumMargins(), layout.units());

    // The page is the printable area in device pixels; the layout measures the font on the
    // printer itself.
    const QSizeF area(printer->width(), printer->height());
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.documentLayout()->setPaintDevice(printer.get());
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setPageSize(area);
    document.setPlainText(paragraphs.join(QLatin1Char('\n')));

    QPainter painter;
    if (!painter.begin(printer.get()))
        throw PrinterError(kInvalidPrinter);
    const int pages = std::max(1, document.pageCount());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer->newPage();
        const QRectF view(0, page * area.height(), area.width(), area.height());
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        // A line that starts exactly at the page's lower edge belongs to the next page; a
        // pixel less keeps it (and the last line of the page before) out of this one.
        context.clip = view.adjusted(0, 1, 0, -1);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    if (!painter.end())
        throw PrinterError(kInvalidPrinter);
    printerSeam().record({fromQt(title), pages});
}

} // namespace platform
