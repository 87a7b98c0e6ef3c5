#include "UninstallWindowDriver.h"

#include "uninstall/Unit1.h"

#include <QCoreApplication>
#include <QPushButton>

namespace bench {

UninstallWindowDriver::UninstallWindowDriver(const std::string& programPath)
    : m_window(std::make_unique<uninstall::TForm1>(programPath)) {
    m_window->show();
    QCoreApplication::processEvents();
}

UninstallWindowDriver::~UninstallWindowDriver() = default;

void UninstallWindowDriver::uninstall() {
    m_window->Button1->click();
}

} // namespace bench
