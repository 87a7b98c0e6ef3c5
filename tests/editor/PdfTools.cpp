#include "PdfTools.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

namespace testsupport {

std::string commandOutput(const std::string& command) {
    // The deleter closes the pipe on every way out and waits for the command to end. The exit
    // status is dropped: a caller sees just the text.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return {};
    std::string out;
    std::array<char, 4096> chunk{};
    std::size_t n;
    // Appending by length keeps zero bytes, which the binary grey map read by firstPageInk can
    // hold.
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
    // Text before the first form feed belongs to page one, so that page must exist before any line
    // is read.
    pages.emplace_back();
    while (std::getline(in, line)) {
        std::size_t breaks = 0;
        // A form feed is no line end for getline, so the one that closes a page stands at the head
        // of the next line read. Two in a row mean a blank page, which keeps its place as an empty
        // list.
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
    // The added line break lets the first field be found like the others, by the break before its
    // name; a name in the middle of a line does not match.
    const std::string report = "\n" + commandOutput("pdfinfo " + quoted(pdf) + " 2>/dev/null");
    const auto at = report.find("\n" + field + ":");
    if (at == std::string::npos)
        return "<none>";
    // The 2 stands for the line break and the colon around the name. With an empty value the
    // search stops at the end of the line, and the result is an empty string.
    auto start = report.find_first_not_of(' ', at + field.size() + 2);
    std::size_t end = start;
    while (true) {
        end = report.find('\n', end);
        if (end == std::string::npos || end + 1 == report.size())
            break;
        // The next line begins a field if only letters and spaces stand before its first colon, as
        // in "Page size:". A line with no colon of its own, or with a digit before it, still
        // belongs to the value.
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

std::vector<PageExtent> pageExtents(const std::string& pdf) {
    const std::string html = commandOutput("pdftotext -bbox " + quoted(pdf) + " - 2>/dev/null");
    std::vector<PageExtent> pages;
    // The first word of a page sets both edges outright: a minimum taken with the default 0 would
    // leave the top at 0.
    bool hasWords = false;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        if (html.compare(at, 6, "<page ") == 0) {
            pages.emplace_back();
            hasWords = false;
            const auto height = html.find("height=\"", at);
            if (height != std::string::npos)
                std::sscanf(html.c_str() + height, "height=\"%lf\"", &pages.back().height);
        } else if (html.compare(at, 6, "<word ") == 0 && !pages.empty()) {
            WordBox box;
            std::sscanf(html.c_str() + at,
                        "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &box.xMin,
                        &box.yMin, &box.xMax, &box.yMax);
            PageExtent& page = pages.back();
            page.top = hasWords ? std::min(page.top, box.yMin) : box.yMin;
            page.bottom = hasWords ? std::max(page.bottom, box.yMax) : box.yMax;
            hasWords = true;
        }
    }
    return pages;
}

WordBox firstWordBox(const std::string& pdf) {
    const std::string html = commandOutput("pdftotext -bbox " + quoted(pdf) + " - 2>/dev/null");
    WordBox box;
    const auto at = html.find("<word ");
    if (at != std::string::npos)
        std::sscanf(html.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                    &box.xMin, &box.yMin, &box.xMax, &box.yMax);
    return box;
}

InkCorner firstPageInk(const std::string& pdf) {
    // A grey map at 144 pixels an inch: two pixels a point.
    constexpr int kPixelsPerPoint = 2;
    const std::string pgm =
        commandOutput("pdftoppm -r 144 -gray -f 1 -l 1 " + quoted(pdf) + " 2>/dev/null");
    std::istringstream in(pgm);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    // A single whitespace byte ends the header. Skipping more could swallow pixels that happen to
    // have the value of a space.
    in.get();
    InkCorner corner;
    // With 255 as the highest value each pixel takes one byte, which the size check and the index
    // below rely on.
    if (magic != "P5" || width <= 0 || height <= 0 || maxValue != 255)
        return corner;
    const std::size_t start = static_cast<std::size_t>(in.tellg());
    if (pgm.size() < start + static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return corner;
    // Both start one past the last pixel, so left still equals width when no dark pixel turns up,
    // and the corner stays at -1. A leftmost dark pixel in column 144 gives 72 points.
    int left = width, top = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (static_cast<unsigned char>(pgm[start + static_cast<std::size_t>(y * width + x)]) <
                128) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    if (left < width)
        corner = {static_cast<double>(left) / kPixelsPerPoint,
                  static_cast<double>(top) / kPixelsPerPoint};
    return corner;
}

} // namespace testsupport
