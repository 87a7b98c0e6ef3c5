// The uninstall window as its user drives it. Benchmarks see the window only through this, so
// that they follow the window's restructuring in one place.
#pragma once

#include <memory>
#include <string>

namespace uninstall {
class UninstallWindow;
}

namespace bench {

class UninstallWindowDriver {
public:
    // The window of the uninstaller at `programPath`, made and shown, its first events handled.
    explicit UninstallWindowDriver(const std::string& programPath);
    ~UninstallWindowDriver();
    UninstallWindowDriver(const UninstallWindowDriver&) = delete;
    UninstallWindowDriver& operator=(const UninstallWindowDriver&) = delete;

    // "&Uninstall".
    void uninstall();

private:
    std::unique_ptr<uninstall::UninstallWindow> m_window;
};

} // namespace bench
