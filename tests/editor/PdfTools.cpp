#include "PdfTools.h"

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

namespace testsupport {

std::string commandOutput(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return {};
    std::string out;
    std::array<char, 4096> chunk{};
    std::size_t n;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) > 0)
        out.append(chunk.data(), n);
    return out;
}

std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

std::vector<std::vector<std::string>> pdfPages(const std::string& pdf) {
    std::vector<std::vector<std::string>> pages;
    std::istringstream in(commandOutput("pdftotext -layout " + quoted(pdf) + " - 2>/dev/null"));
    std::string line;
    pages.emplace_back();
    while (std::getline(in, line)) {
        std::size_t breaks = 0;
        while (!line.empty() && line.front() == '\f') {
            line.erase(0, 1);
            ++breaks;
        }
        for (; breaks > 0; --breaks)
            pages.emplace_back();
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (!line.empty())
            pages.back().push_back(line);
    }
    // pdftotext ends every page with a form feed, the last one too.
    if (pages.size() > 1 && pages.back().empty())
        pages.pop_back();
    return pages;
}

// A value may go on over several lines (a title with line breaks): it ends where the next
// field begins.
std::string pdfInfo(const std::string& pdf, const std::string& field) {
    const std::string report = "\n" + commandOutput("pdfinfo " + quoted(pdf) + " 2>/dev/null");
    const auto at = report.find("\n" + field + ":");
    if (at == std::string::npos)
        return "<none>";
    auto start = report.find_first_not_of(' ', at + field.size() + 2);
    std::size_t end = start;
    while (true) {
        end = report.find('\n', end);
        if (end == std::string::npos || end + 1 == report.size())
            break;
        const auto colon = report.find(':', end);
        const auto nextLine = report.find('\n', end + 1);
        const std::string head = report.substr(end + 1, colon - end - 1);
        if (colon < nextLine &&
            head.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz ") ==
                std::string::npos)
            break;
        ++end;
    }
    return report.substr(start, end - start);
}

} // namespace testsupport
