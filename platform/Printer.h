#pragma once

#include "Exceptions.h"
#include "ScriptedAnswers.h"

#include <QtCore/qcontainerfwd.h>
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

// Prints `paragraphs` as one job named `title`, each in `font`, laid out over the whole
// printable area of the page from its top left corner (no margins but the printer's own) and
// wrapped at its width, on as many pages as it takes. Throws PrinterError when there is no
// default printer or it cannot be opened.
void printLines(const QStringList& paragraphs, const QString& title, const QFont& font);

} // namespace platform
