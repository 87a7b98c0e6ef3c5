#pragma once

#include <QApplication>
#include <string>

namespace platform {

// The application object. Its notify() is the central error handler: an exception raised by
// any event handler ends that handler and is shown with the stop icon, one OK button and the
// application title as caption; then the message loop goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    void SetTitle(const std::string& title);
    std::string Title() const { return title_; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows a failure's message as the central handler does.
    static void ShowException(const std::string& message);
    // Adds a full stop when the last byte sorts after "." (none after ".", "!", ")", "-", " ").
    static std::string WithFullStop(std::string message);

    // Runs `handler` and shows what it raises, for calls that do not come through an event.
    template <typename F> static void Guard(F&& handler) {
        try {
            handler();
        } catch (const std::exception& e) {
            ShowException(e.what());
        }
    }

private:
    std::string title_;
};

} // namespace platform
