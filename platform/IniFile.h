#pragma once

#include "Exceptions.h"

#include <string>

namespace platform {

// The settings file in the Windows private-profile form. It holds only the file's path (the
// full path: failures name it): every read and every write goes to the file at once, nothing is
// cached. Writes replace one key in place and keep every other line byte for byte; the file is
// replaced atomically.
class IniFile {
public:
    explicit IniFile(std::string fileName) : m_fileName(std::move(fileName)) {}
    const std::string& fileName() const { return m_fileName; }

    // The value of `key` in `section`; `defaultValue` when the file, section or key is missing
    // or the file cannot be read. Either is cut to 2047 bytes.
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // Creates the file, section or key when missing. Throws SettingsWriteError ("Unable to
    // write to <path>") and leaves the file unchanged when it cannot be written, and for a
    // name or value holding CR or LF, which would split the line.
    void writeString(const std::string& section, const std::string& key, const std::string& value);

private:
    std::string m_fileName;
};

} // namespace platform
