#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A failure that a handler raises and the central error handler shows. The message is
// bytes in the locale's 8-bit code page, exactly as the user will read it.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

// The file was not created or could not be made writable: "Cannot create file %s".
class FileCreateError : public Exception {
public:
    explicit FileCreateError(const std::string& fileName)
        : Exception("Cannot create file " + fileName) {}
};

// Fewer bytes reached the file than were written: "Stream write error".
class StreamWriteError : public Exception {
public:
    StreamWriteError() : Exception("Stream write error") {}
};

// The file could not be opened for reading: "Cannot open file %s".
class FileOpenError : public Exception {
public:
    explicit FileOpenError(const std::string& fileName)
        : Exception("Cannot open file " + fileName) {}
};

// The file holds a NUL byte, so it is no playlist but a 16-bit or binary file: loading the text
// before the NUL and saving it would destroy the rest.
class NulBytesError : public Exception {
public:
    explicit NulBytesError(const std::string& fileName)
        : Exception(fileName + " holds NUL bytes (it may be stored in a 16-bit encoding) and "
                               "cannot be edited here.") {}
};

// A settings file value could not be written: "Unable to write to %s".
class SettingsWriteError : public Exception {
public:
    explicit SettingsWriteError(const std::string& fileName)
        : Exception("Unable to write to " + fileName) {}
};

} // namespace platform
