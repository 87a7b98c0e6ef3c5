#include "MainWindowDriver.h"

#include "editor/TForm1.h"
#include "platform/FileDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolButton>
#include <QTreeView>

namespace bench {

MainWindowDriver::MainWindowDriver() : m_window(std::make_unique<editor::TForm1>()) {
    m_window->show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

MainWindowDriver::~MainWindowDriver() = default;

QWidget* MainWindowDriver::window() const {
    return m_window.get();
}

QAbstractItemView* MainWindowDriver::list() const {
    return m_window->ListView1;
}

std::size_t MainWindowDriver::count() const {
    return m_window->Playlist.count();
}

std::string MainWindowDriver::text() const {
    return m_window->Playlist.text();
}

void MainWindowDriver::newList() {
    m_window->New1->trigger();
}

void MainWindowDriver::open(const std::string& file) {
    platform::fileDialogSeam().queueAnswer(platform::FileDialogAnswer::accept({file}));
    m_window->Open1->trigger();
}

void MainWindowDriver::save() {
    m_window->Save1->trigger();
}

void MainWindowDriver::print() {
    m_window->Print1->trigger();
}

void MainWindowDriver::remove() {
    m_window->ToolButton7->click();
}

void MainWindowDriver::moveUp() {
    m_window->ToolButton9->click();
}

void MainWindowDriver::rebuildList() {
    m_window->RebuildListView();
}

} // namespace bench
