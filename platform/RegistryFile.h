#pragma once

#include "Exceptions.h"
#include "RegistryTree.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The store file cannot be used: unreadable, or a line breaks the REGEDIT4 rules (`line` from
// 1, or 0 when the file could not be read at all).
class RegistryFileError : public Exception {
public:
    RegistryFileError(const std::string& path, int line, const std::string& reason);
    int line() const { return m_line; }

private:
    int m_line;
};

// Reads the REGEDIT4 text into a tree that keeps a copy of it. `path` only names the file in the
// error. Throws RegistryFileError.
RegistryTree parseRegistryFile(std::string_view text, const std::string& path);
// The same without a copy: the tree keeps `owner`, which holds `text`.
RegistryTree parseRegistryFile(std::string_view text, std::shared_ptr<const void> owner,
                               const std::string& path);
// The REGEDIT4 text of the tree; parsing it gives the same tree and the same text again.
// `expectedSize` is room reserved for it (a store's text is written again after each change).
std::string formatRegistryFile(const RegistryTree& tree, std::size_t expectedSize = 0);
// The same into `out` in place of what it held, in the room it has already: fresh memory costs
// more to fault in than the text costs to write.
void formatRegistryFile(const RegistryTree& tree, std::string& out, std::size_t expectedSize = 0);

} // namespace platform
