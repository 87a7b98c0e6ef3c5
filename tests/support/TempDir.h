#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // Path of `name` inside the folder.
    std::string file(std::string_view name) const;

private:
    std::string m_path;
};

// Makes a file or folder immutable (chattr +i) for the object's life; even root cannot write
// it then. ok() is false where the file system or the user cannot set the flag.
class Immutable {
public:
    explicit Immutable(std::string path);
    ~Immutable();
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool ok() const { return m_ok; }

private:
    std::string m_path;
    bool m_ok = false;
};

// Runs `body` in a child process as the unprivileged user 65534 (when started as root) and
// returns its result, or -1 when the child did not end normally. Root ignores permission bits;
// this user does not.
int runUnprivileged(const std::function<int()>& body);
// Runs `body` in a child process whose root of the file system is `folder` (root only), and
// returns its result as runUnprivileged() does.
int runChrooted(const std::string& folder, const std::function<int()>& body);
// Runs `body` in a child process and returns its result as runUnprivileged() does: for what a
// test must not do to its own process, such as limiting its memory.
int runInChildProcess(const std::function<int()>& body);
// Runs `body` in a child process that has a file system in memory of its own at `folder`
// (tmpfs with mount `flags` and `options`), which no other process sees; kNotMounted when this
// user may not mount (only root may).
constexpr int kNotMounted = 125;
int runWithPrivateMount(const std::string& folder, unsigned long flags, const std::string& options,
                        const std::function<int()>& body);

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, std::string_view bytes);
bool exists(const std::string& path);

} // namespace testsupport
