/*
 * Scans a caption left to right for its Alt letter, stopping at the first unpaired "&".
 */
#include "Mnemonic.h"

namespace editor {

char mnemonicOf(std::string_view caption) {
    // Stops one short, so a trailing "&" yields 0.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        const char next = caption[i + 1];
        if (next == '&') {
            // Steps past the pair's second "&": "&&&File" gives 'F'.
            ++i;
            continue;
        }
        return next >= 'a' && next <= 'z' ? static_cast<char>(next - 'a' + 'A') : next;
    }
    return 0;
}

} // namespace editor
