#pragma once

#include <string>
#include <sys/types.h>

namespace testsupport {

// Another program holding an exclusive lock on a file, as `flock -o FILE sleep N` does, until
// release() or the object's end. ok() tells whether it held the lock when made.
class HeldLock {
public:
    explicit HeldLock(std::string path, int seconds = 30);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool ok() const { return m_held; }
    // Ends the holder; the lock is free once it returns.
    void release();

private:
    bool heldByAnother() const;

    std::string m_path;
    pid_t m_holder = -1;
    bool m_held = false;
};

} // namespace testsupport
