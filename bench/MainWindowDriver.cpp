/*
 * Drives a real main window through its menu actions and toolbar buttons, so benchmarks run the
 * same handlers as a user. The list's widget, count and text are read straight from the window to
 * check or watch the outcome. A QApplication must exist before the first driver is made.
 */
#include "MainWindowDriver.h"

#include "editor/MainWindow.h"
#include "editor/PlaylistView.h"
#include "platform/FileDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolButton>

namespace bench {

MainWindowDriver::MainWindowDriver() : m_window(std::make_unique<editor::MainWindow>()) {
    m_window->show();
    // Several passes, since handling one event can post further ones, such as layout and paint.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

MainWindowDriver::~MainWindowDriver() = default;

MainWindowDriver& MainWindowDriver::shared() {
    // Made at the first call and never deleted, so no window is torn down during static
    // destruction. Callers share its playlist and state.
    static auto* window = new MainWindowDriver;
    return *window;
}

QWidget* MainWindowDriver::window() const {
    return m_window.get();
}

QAbstractItemView* MainWindowDriver::list() const {
    return m_window->playlistView();
}

std::size_t MainWindowDriver::count() const {
    return m_window->playlist().count();
}

std::string MainWindowDriver::text() const {
    return m_window->playlist().text();
}

void MainWindowDriver::newList() {
    m_window->action(editor::MenuItem::New)->trigger();
}

void MainWindowDriver::open(const std::string& file) {
    // The answer must be waiting before the action opens the dialog.
    platform::fileDialogSeam().queueAnswer(platform::FileDialogAnswer::accept({file}));
    m_window->action(editor::MenuItem::Open)->trigger();
}

void MainWindowDriver::save() {
    m_window->action(editor::MenuItem::Save)->trigger();
}

void MainWindowDriver::print() {
    m_window->action(editor::MenuItem::Print)->trigger();
}

void MainWindowDriver::remove() {
    m_window->toolbarButton(editor::ToolbarCommand::Remove)->click();
}

void MainWindowDriver::moveUp() {
    m_window->toolbarButton(editor::ToolbarCommand::MoveUp)->click();
}

void MainWindowDriver::rebuildList() {
    m_window->rebuildListView();
}

} // namespace bench
