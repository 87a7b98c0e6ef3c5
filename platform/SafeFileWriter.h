#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

// Where a safe write failed: before any byte was written (the target cannot be created or
// written), or while the bytes were being written and flushed.
enum class WriteStage { Create, Write };

class WriteFailure : public std::runtime_error {
public:
    WriteFailure(WriteStage stage, int error, const std::string& what)
        : std::runtime_error(what), m_stage(stage), m_error(error) {}
    WriteStage stage() const { return m_stage; }
    int error() const { return m_error; }

private:
    WriteStage m_stage;
    int m_error;
};

// Replaces the whole content of the file `path` with `data` so that a failure at any point
// leaves the previous content byte for byte as it was: the bytes go to a temporary file beside
// the target, which is flushed and then renamed over it. Symbolic links are followed as the
// kernel follows them (what it refuses to follow cannot be written); the target keeps its
// permission bits (and owner where permitted). A file with several hard links is rewritten in
// place, its new size reserved first, so that a full disk fails before it changes. Throws
// WriteFailure.
void writeFileSafely(const std::string& path, std::string_view data);

// The same, with the bytes handed out piece by piece until `source` returns an empty piece
// (each piece must stay valid until the next call); `size` is what the pieces add up to.
using ByteSource = std::function<std::string_view()>;
void writeFileSafely(const std::string& path, const ByteSource& source, std::uint64_t size);

namespace testing {
// Replaces the write(2) call of the safe writer, so tests can inject short writes.
// Pass an empty function to restore the real call.
using WriteFunction = std::function<ssize_t(int fd, const void* buffer, size_t count)>;
void setWriteFunction(WriteFunction function);
// Replaces the fsync(2) calls the same way: tests make the flush fail, benchmarks skip it to set
// the writer beside a plain write.
using SyncFunction = std::function<int(int fd)>;
void setSyncFunction(SyncFunction function);
} // namespace testing

} // namespace platform
