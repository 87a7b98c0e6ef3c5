// The main window's Print to a PDF file, beside the same lines wrapped and drawn page by page
// with one QTextLayout a line; and whether the window paints while it prints.
#include "BenchData.h"
#include "MainWindowDriver.h"
#include "PaintCounter.h"
#include "RatioTable.h"
#include "WindowRows.h"
#include "platform/Printer.h"
#include "platform/StringList.h"
#include "platform/Text.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace {

// The font the window prints in.
QFont printFont() {
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The limit: each line shown as the list shows it, laid out alone in the printer's metrics, wrapped
// at the page width and drawn line by line; a line that would cross the page's lower edge starts
// the next page. The number of pages.
int printByLayouts(const platform::StringList& lines, const std::string& pdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(platform::fileNameToQt(pdf));
    // The window prints on the whole printable area: no margins beyond the printer's own.
    const QPageLayout page = printer.pageLayout();
    printer.setPageMargins(page.minimumMargins(), page.units());
    const QSizeF area(printer.width(), printer.height());
    QPainter painter(&printer);
    painter.setPen(Qt::black);
    const QFont font(printFont(), &printer);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int pages = 1;
    qreal y = 0;
    for (std::size_t i = 0; i < lines.count(); ++i) {
        QTextLayout layout(platform::displayText(lines[i]), font, &printer);
        layout.setTextOption(option);
        layout.setCacheEnabled(false);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(area.width());
        layout.endLayout();
        for (int k = 0; k < layout.lineCount(); ++k) {
            const QTextLine line = layout.lineAt(k);
            if (y > 0 && y + line.height() > area.height()) {
                printer.newPage();
                ++pages;
                y = 0;
            }
            line.draw(&painter, QPointF(0, y - line.y()));
            y += line.height();
        }
    }
    painter.end();
    return pages;
}

void addRows() {
    bench::addRow(
        bench::RowDefinition("print", "Print to a PDF file, the window painting meanwhile",
                             "the same lines, one QTextLayout a line, drawn page by page")
            .goalAtMost(1.3),
        bench::kPlaylistSizes, [](bench::Row& row) {
            bench::MainWindowDriver* window = &bench::MainWindowDriver::shared();
            window->newList();
            window->open(bench::writePlaylistFile(row.file("list.m3u"), row.size()));
            QCoreApplication::processEvents();
            platform::StringList lines;
            lines.setText(window->text());

            // Something asks the list to repaint ten times a second, as when the window
            // is uncovered or another window moves over it.
            QWidget* viewport = window->list()->viewport();
            QTimer repaint;
            QObject::connect(&repaint, &QTimer::timeout, viewport,
                             [viewport] { viewport->update(); });
            repaint.start(100);
            const bench::PaintCounter counter(viewport);

            const std::string ours = row.file("ours.pdf"), limit = row.file("limit.pdf");
            int oursPages = 0, limitPages = 0, paints = 0;
            double seconds = 0;
            std::chrono::steady_clock::time_point start;
            row.timePair({[&] {
                              platform::printerSeam().reset();
                              platform::printerSeam().queueAnswer(ours);
                              QCoreApplication::processEvents();
                              paints = counter.paints();
                              start = std::chrono::steady_clock::now();
                          },
                          [&] { window->print(); },
                          {},
                          [&] { limitPages = printByLayouts(lines, limit); },
                          [&] {
                              seconds = std::chrono::duration<double>(
                                            std::chrono::steady_clock::now() - start)
                                            .count();
                              paints = counter.paints() - paints;
                              const auto& jobs = platform::printerSeam().requests();
                              oursPages = jobs.empty() ? 0 : jobs.back().pages;
                          }});
            char paintsText[64];
            std::snprintf(paintsText, sizeof paintsText, "%d paints in %.1f s", paints, seconds);
            row.remark(paintsText);
            if (oursPages != limitPages)
                row.wrong(std::to_string(oursPages) + " pages, the limit " +
                          std::to_string(limitPages));
            if (paints < int(seconds))
                row.missGoal("fewer than one paint a second");
            window->newList();
        });
}

} // namespace

int main(int argc, char** argv) {
    return bench::runWindowRows(argc, argv, addRows);
}
