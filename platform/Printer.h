#pragma once

#include "Exceptions.h"
#include "ScriptedAnswers.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class QFont;
class QString;

namespace platform {

// A print job could not be started.
class PrinterError : public Exception {
public:
    using Exception::Exception;
};

// A job that was printed whole.
struct PrintJob {
    std::string title; // as the print system got it, in UTF-8
    int pages;
};

// Where print jobs go: the system's default printer, or, scripted, where the next queued answer
// says: a PDF file of Qt's own, or nowhere (nullopt, and when none is queued) as if no default
// printer were set. The requests are the jobs printed whole, in order, scripted or not.
using PrinterSeam = ScriptedAnswers<PrintJob, std::optional<std::string>>;
PrinterSeam& printerSeam();

// Lays printed lines out down the pages: each line goes under the one before it, and a line
// that would cross the page's lower edge goes at the top of the next page instead (a page's
// first line stays on it whatever its height). Places are measured from the top of their own
// page, so no number of lines can overflow them.
class PageFlow {
public:
    explicit PageFlow(double pageHeight) : m_pageHeight(pageHeight) {}

    struct Place {
        int page; // from 0
        double top;
    };
    // Where the next line, `height` high, goes.
    Place place(double height);
    // The pages begun so far; a job with no lines still prints its one empty page.
    int pageCount() const { return m_page + 1; }

private:
    double m_pageHeight;
    int m_page = 0;
    double m_bottom = 0; // of the last line on the current page
    bool m_pageEmpty = true;
};

// Prints `count` paragraphs, `paragraph(i)` giving the i-th, as one job named `title`, each in
// `font`, laid out over the whole printable area of the page from its top left corner (no
// margins but the printer's own), wrapped at its width, on as many pages as it takes. The
// program's windows repaint between pages; they take no user input until it returns. Throws
// PrinterError when there is no default printer or it cannot be opened.
void printLines(std::size_t count, const std::function<QString(std::size_t)>& paragraph,
                const QString& title, const QFont& font);

} // namespace platform
