#pragma once

#include <QApplication>
#include <exception>
#include <string>

namespace platform {

// The application object and the central error handler: an exception raised by any event
// handler ends that handler and is shown with the stop icon, one OK button and the application
// title as caption; then the message loop goes on. Slots catch their own (guarded() below);
// notify() catches what an event handler of our own raises.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    void setTitle(const std::string& title);
    std::string title() const { return m_title; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows a failure's message as the central handler does.
    static void showException(const std::string& message);
    // The message the central handler shows for `failure`: its own text, but "Out of memory"
    // for an allocation that failed (the library's text names no cause a user can act on).
    static std::string messageOf(const std::exception& failure);
    // Adds a full stop when the last byte sorts after "." (none after ".", "!", ")", "-", " ").
    static std::string withFullStop(std::string message);

    // Runs `handler` and shows what it raises, for calls that do not come through an event.
    template <typename F> static void guard(F&& handler) {
        try {
            handler();
        } catch (const std::exception& e) {
            showException(messageOf(e));
        }
    }

private:
    std::string m_title;
};

// A slot that runs `handler` on `receiver` and shows what it raises. Connect handlers that can
// fail through it: Qt's GUI libraries are built without exception tables, so an exception that
// left a slot would unwind through their frames without running their cleanups.
template <typename T, typename... Args> auto guarded(T* receiver, void (T::*handler)(Args...)) {
    return [receiver, handler](Args... args) {
        Application::guard([&] { (receiver->*handler)(args...); });
    };
}

} // namespace platform
