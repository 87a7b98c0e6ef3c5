#pragma once

#include "Exceptions.h"

#include <string>

namespace platform {

// The settings file in the Windows private-profile form. It holds only the file's path (the
// full path: failures name it): every read and every write goes to the file at once, nothing is
// cached. Writes replace one key in place and keep every other line byte for byte; the file is
// replaced atomically.
class TIniFile {
public:
    explicit TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
    const std::string& FileName() const { return fileName_; }

    // The value of `key` in `section`; `defaultValue` when the file, section or key is missing
    // or the file cannot be read. Either is cut to 2047 bytes.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // Creates the file, section or key when missing. Throws EIniFileException ("Unable to
    // write to <path>") and leaves the file unchanged when it cannot be written, and for a
    // name or value holding CR or LF, which would split the line.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

private:
    std::string fileName_;
};

} // namespace platform
