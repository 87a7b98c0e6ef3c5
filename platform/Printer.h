#pragma once

#include "Exceptions.h"

#include <string>
#include <string_view>
#include <vector>

class QFont;

namespace platform {

// A print job could not be started.
class EPrinter : public Exception {
public:
    using Exception::Exception;
};

// Where print jobs go. Normally the system's default printer; tests send them to a PDF file of
// Qt's own, or act as if no default printer were set.
class PrinterSeam {
public:
    static void UseDefaultPrinter();
    static void UsePdfFile(const std::string& path);
    static void UseNoPrinter();

    // Every job that was printed whole, in order.
    struct Job {
        std::string title;
        int pages;
    };
    static const std::vector<Job>& Jobs();
    static void ClearJobs();
};

// Prints line list text as one job named `title`: one paragraph per line in `font`, laid out
// over the whole printable area of the page and wrapped at its width, on as many pages as it
// takes. Throws EPrinter when there is no default printer or it cannot be opened.
void PrintLines(std::string_view lineListText, const std::string& title, const QFont& font);

} // namespace platform
