#pragma once

#include <string>

namespace uninstall {

// The folder part of `path` up to and including its last "/", or "Error" when it has none.
std::string ExtractFolder(const std::string& path);

} // namespace uninstall
