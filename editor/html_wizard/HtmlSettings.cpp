#include "HtmlSettings.h"

namespace html_wizard {

std::string ColorToHtml(platform::Color color) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string html(7, '#');
    const std::uint8_t parts[3] = {platform::redOf(color), platform::greenOf(color),
                                   platform::blueOf(color)};
    for (int i = 0; i < 3; ++i) {
        html[std::size_t(1 + 2 * i)] = digits[parts[i] >> 4];
        html[std::size_t(2 + 2 * i)] = digits[parts[i] & 0xF];
    }
    return html;
}

} // namespace html_wizard
