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

} // namespace testsupport
