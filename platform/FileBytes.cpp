/*
 * Reads a whole regular file into memory and tells whether a path names something other than a
 * folder. readFileBytes hands readFileInto a callback that sizes its string, so the bytes go
 * straight into the buffer it returns. The size is taken once from the open descriptor, which
 * every exit after the open closes, also when the callback throws.
 */
#include "FileBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<std::string> readFileBytes(const std::string& fileName) {
    std::string bytes;
    const auto got = readFileInto(fileName, [&](std::size_t size) {
        bytes.resize(size);
        return bytes.data();
    });
    if (!got)
        return std::nullopt;
    // A file that shrank after it was measured gives fewer bytes: 10 expected and 7 read leaves a
    // string of 7, without trailing zeros.
    bytes.resize(*got);
    return bytes;
}

std::optional<std::size_t> readFileInto(const std::string& fileName,
                                        const std::function<char*(std::size_t)>& room) {
    // Opened without waiting, so a pipe cannot block the program until some writer comes; only
    // a regular file is read (a device could be read without end).
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        // Set after close, which may itself change errno; callers learn the reason from it.
        errno = error;
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(st.st_size);
    char* bytes = nullptr;
    try {
        bytes = room(size);
    } catch (...) {
        ::close(fd);
        throw;
    }
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return got;
}

bool isExistingFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace platform
