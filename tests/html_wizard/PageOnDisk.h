/*
 * Writes a page to disk through saveHtmlPage and hands the bytes back for checking. A test changes
 * the fields of Page that matter to it and calls WriteTo, which gathers them with Source. The
 * result is compared with the expected texts re-exported here or counted with CountCrLf; Entries
 * supplies playlists of a chosen length.
 */
#pragma once

// A page built from settings of a test's own and written to a real file, and what its tests
// count in the bytes.
#include "ExpectedHtml.h"
#include "TempDir.h"
#include "editor/html_wizard/HtmlPage.h"

#include <gtest/gtest.h>
#include <string>

namespace html_wizard::page_test {

using html_wizard::HtmlBuffer;
using html_wizard::HtmlFileMode;
using html_wizard::HtmlFontSettings;
using html_wizard::HtmlLayout;
using html_wizard::HtmlPageSource;
using html_wizard::HtmlTableSettings;
using platform::StringList;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

struct Page {
    HtmlFileMode mode = HtmlFileMode::NewFile;
    HtmlLayout layout = HtmlLayout::Table;
    HtmlTableSettings table;
    HtmlFontSettings font;
    StringList existing;
    std::size_t caretLine = 0;
    StringList playlist;

    HtmlPageSource Source() const {
        return {mode, layout, table, font, existing, caretLine, playlist};
    }
    // Writes the page to `file` and returns the file's bytes.
    std::string WriteTo(const std::string& file) const {
        HtmlBuffer buffer;
        html_wizard::saveHtmlPage(Source(), file, buffer);
        // The buffer has to be empty after a save, or a second save with it could write the page
        // twice.
        EXPECT_TRUE(buffer.isEmpty());
        EXPECT_TRUE(buffer.text().empty());
        return readBytes(file);
    }
};

using expected_html::FrameHead;
using expected_html::FrameTail;
inline const std::string& FirstTableLine = expected_html::TableLine;
inline const std::string& FirstRowStart = expected_html::RowStart;
inline const std::string& FirstFontLine = expected_html::FontLine;

inline std::size_t CountCrLf(const std::string& bytes) {
    std::size_t n = 0;
    // Steps over both characters of a pair, so "\r\n\r\n" counts as 2; a lone CR or LF is not
    // counted.
    for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2))
        ++n;
    return n;
}

inline StringList Entries(std::size_t n) {
    StringList list;
    for (std::size_t i = 0; i < n; ++i)
        list.append("/music/track" + std::to_string(i) + ".mp3");
    return list;
}

} // namespace html_wizard::page_test
