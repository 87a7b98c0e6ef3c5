#include "Application.h"

#include "MessageBox.h"
#include "Text.h"

#include <new>

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

void Application::setTitle(const std::string& title) {
    m_title = title;
    // Only the name: a display name would be appended to every window's caption.
    setApplicationName(toQt(title));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showException(messageOf(e));
        return true;
    }
}

std::string Application::messageOf(const std::exception& failure) {
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return "Out of memory";
    return failure.what();
}

std::string Application::withFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

void Application::showException(const std::string& message) {
    std::string caption;
    if (auto* app = qobject_cast<Application*>(QCoreApplication::instance()))
        caption = app->title();
    MessageBox::show(nullptr, withFullStop(message), caption, MsgIcon::Stop, MsgButtons::Ok);
}

} // namespace platform
