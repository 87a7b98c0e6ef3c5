#pragma once

#include <string>
#include <vector>

// Reading printed PDF files back with poppler's command-line tools.
namespace testsupport {

// What a shell command prints on its standard output.
std::string commandOutput(const std::string& command);
// The text in single quotes, for a shell command line (the text holds no quote).
std::string quoted(const std::string& text);
// The pages of a PDF as pdftotext reads them, each a list of its non-empty text lines.
std::vector<std::vector<std::string>> pdfPages(const std::string& pdf);
// One field of pdfinfo's report ("Pages", "Title"), or "<none>".
std::string pdfInfo(const std::string& pdf, const std::string& field);

// How far down the words of a page reach, in points from its top edge, as pdftotext's bounding
// boxes give them: the highest top and the lowest bottom of any word, beside the page's height.
struct PageExtent {
    double height = 0;
    double top = 0, bottom = 0; // both 0 on a page without words
};
std::vector<PageExtent> pageExtents(const std::string& pdf);

// Where the first word of a PDF's first page stands, in points from the page's top left
// corner, as pdftotext's bounding boxes give it; all -1 when there is no word.
struct WordBox {
    double xMin = -1, yMin = -1, xMax = -1, yMax = -1;
};
WordBox firstWordBox(const std::string& pdf);

// Where the ink of a PDF's first page begins: the left edge of its leftmost dark pixel and the
// top edge of its topmost, in points from the page's top left corner, as pdftoppm draws the
// page; all -1 on a blank page. Unlike the word boxes, it holds for any embedded font.
struct InkCorner {
    double left = -1, top = -1;
};
InkCorner firstPageInk(const std::string& pdf);

} // namespace testsupport
