#pragma once

#include <string>

namespace uninstall {

// Whether `path` names an existing file: an entry that is not a folder and whose last-write
// time, in local time, falls in the years 1980 to 2107 (what a DOS date can hold).
bool fileExists(const std::string& path);

// Deletes one file. A missing file, a folder, or a read-only file (one that this user may not
// write, or that has no write permission for anyone) stays. A link goes, not what it names.
void deleteFile(const std::string& path);

} // namespace uninstall
