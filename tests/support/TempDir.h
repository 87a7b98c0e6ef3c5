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

    const std::string& Path() const { return path_; }
    // Path of `name` inside the folder.
    std::string File(std::string_view name) const;

private:
    std::string path_;
};

// Makes a file or folder immutable (chattr +i) for the object's life; even root cannot write
// it then. Ok() is false where the file system or the user cannot set the flag.
class Immutable {
public:
    explicit Immutable(std::string path);
    ~Immutable();
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool Ok() const { return ok_; }

private:
    std::string path_;
    bool ok_ = false;
};

// Runs `body` in a child process as the unprivileged user 65534 (when started as root) and
// returns its result, or -1 when the child did not end normally. Root ignores permission bits;
// this user does not.
int RunUnprivileged(const std::function<int()>& body);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);
bool Exists(const std::string& path);

} // namespace testsupport
