#pragma once

// The bytes that pages built with the wizard's first settings hold.
#include <string>

namespace expected_html {

inline const std::string FrameHead = "<html>\r\n\r\n<head>\r\n</head>\r\n\r\n\r\n\r\n"
                                     "<body bgcolor=\"#FFFFFF\">\r\n\r\n\r\n";
inline const std::string FrameTail = "\r\n\r\n</body>\r\n</html>\r\n";
inline const std::string TableLine =
    "<table name=\"\" border=\"0\" Cellpadding=\"0\" Cellspacing=\"0\" Bgcolor=\"#FFFFFF\" "
    "Bordercolordark=\"#808080\" Bordercolorlight=\"#C0C0C0\">\r\n";
inline const std::string RowStart = "<tr><td><font face=\"Verdana\" size=\"2\" color=\"#000000\">";
inline const std::string FontLine = "<font face=\"Verdana\" size=\"2\" color=\"#000000\">\r\n";

// The row line of an entry without styles.
inline std::string Row(const std::string& entry) {
    return RowStart + entry + "</font></td></tr>\r\n";
}

} // namespace expected_html
