#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// All bytes of the file, read in one piece up to the size it has when opened (a file cut short
// meanwhile gives what could be read). Nothing when it cannot be opened or read, or names
// anything but a regular file (a folder, a pipe, a device); errno then tells why.
std::optional<std::string> readFileBytes(const std::string& fileName);
// The same into the memory that `room` gives for the size the file has when opened (it may
// throw); the number of bytes read.
std::optional<std::size_t> readFileInto(const std::string& fileName,
                                        const std::function<char*(std::size_t)>& room);

// Whether `path` names an existing file; a folder does not count.
bool isExistingFile(const std::string& path);

} // namespace platform
