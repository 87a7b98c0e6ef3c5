/*
 * Builds and shows the real uninstall window, handles its waiting events before the constructor
 * returns, and starts the run by a click on its button.
 */
#include "UninstallWindowDriver.h"

#include "uninstall/UninstallWindow.h"

#include <QCoreApplication>
#include <QPushButton>

namespace bench {

UninstallWindowDriver::UninstallWindowDriver(const std::string& programPath)
    : m_window(std::make_unique<uninstall::UninstallWindow>(programPath)) {
    m_window->show();
    QCoreApplication::processEvents();
}

// Defined here because unique_ptr needs the complete UninstallWindow to delete it.
UninstallWindowDriver::~UninstallWindowDriver() = default;

void UninstallWindowDriver::uninstall() {
    // The button is found by its object name, which the window has to keep.
    m_window->findChild<QPushButton*>(QStringLiteral("uninstallButton"))->click();
}

} // namespace bench
