// The main window as its user drives it: each command through its menu item or toolbar button,
// the files chosen through the scripted file dialog. Benchmarks see the window only through
// this, so that they follow the window's restructuring in one place.
#pragma once

#include <memory>
#include <string>

class QAbstractItemView;
class QWidget;

namespace editor {
class MainWindow;
}

namespace bench {

class MainWindowDriver {
public:
    // Made and shown, its first events handled.
    MainWindowDriver();
    ~MainWindowDriver();
    MainWindowDriver(const MainWindowDriver&) = delete;
    MainWindowDriver& operator=(const MainWindowDriver&) = delete;

    // One window for all rows of a program, as the user has one, made on first use. Never
    // destroyed: it must not outlive the application object, which goes first at exit.
    static MainWindowDriver& shared();

    QWidget* window() const;
    // The visible list.
    QAbstractItemView* list() const;
    std::size_t count() const;
    // The playlist's text, as a save writes it.
    std::string text() const;

    // File > New.
    void newList();
    // File > Open (Ctrl+O) with `file` chosen. Returns once the command has run; the list's
    // paint comes after.
    void open(const std::string& file);
    // File > Save (Ctrl+S).
    void save();
    // File > Print.
    void print();
    // The toolbar's Remove and Move Up, on the list's selection.
    void remove();
    void moveUp();
    // The visible list made a copy of the playlist again, as every command that changes it does.
    void rebuildList();

private:
    std::unique_ptr<editor::MainWindow> m_window;
};

} // namespace bench
