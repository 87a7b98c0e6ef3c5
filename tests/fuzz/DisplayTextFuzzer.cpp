// Every line of any bytes, shown by the display rule and taken back in the encoding it was shown
// in, gives its bytes back; and a line shown as UTF-8 is exactly Qt's reading of it.
#include "platform/StringList.h"
#include "platform/Text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void checkLine(std::string_view line) {
    const QString shown = platform::displayText(line);
    const platform::DisplayEncoding encoding = platform::displayEncodingOf(line);
    check(platform::bytesFromDisplay(shown, encoding) == line);
    if (encoding == platform::DisplayEncoding::Windows1252)
        check(shown.size() == static_cast<qsizetype>(line.size()));
    else if (!line.starts_with("\xEF\xBB\xBF"))
        check(shown == QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkLine(bytes);
    platform::StringList lines;
    lines.setText(std::string(bytes));
    for (std::size_t i = 0; i < lines.count(); ++i)
        checkLine(lines[i]);
    return 0;
}
