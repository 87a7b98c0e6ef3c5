#pragma once

#include "Exceptions.h"
#include "ScriptedAnswers.h"

#include <optional>
#include <string>
#include <string_view>

class QFont;

namespace platform {

// A print job could not be started.
class PrinterError : public Exception {
public:
    using Exception::Exception;
};

// A job that was printed whole.
struct PrintJob {
    std::string title;
    int pages;
};

// Where print jobs go: the system's default printer, or, scripted, where the next queued answer
// says: a PDF file of Qt's own, or nowhere (nullopt, and when none is queued) as if no default
// printer were set. The requests are the jobs printed whole, in order, scripted or not.
using PrinterSeam = ScriptedAnswers<PrintJob, std::optional<std::string>>;
PrinterSeam& printerSeam();

// Prints line list text as one job named `title`: one paragraph per line in `font`, laid out
// over the whole printable area of the page and wrapped at its width, on as many pages as it
// takes. Throws PrinterError when there is no default printer or it cannot be opened.
void printLines(std::string_view lineListText, const std::string& title, const QFont& font);

} // namespace platform
