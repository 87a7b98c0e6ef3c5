/*
 * Catches exceptions where events are dispatched and routes their text through WithFullStop() into
 * a message box captioned with the stored title.
 */
#include "Application.h"

#include "MessageBox.h"
#include "Text.h"

namespace platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

void Application::SetTitle(const std::string& title) {
    title_ = title;
    // Only the name: a display name would be appended to every window's caption.
    setApplicationName(ToQt(title));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e.what());
        return true;
    }
}

std::string Application::WithFullStop(std::string message) {
    // The cast makes bytes above 127 compare as large, so text ending in a non-ASCII letter gets
    // its stop; an empty message stays empty.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

void Application::ShowException(const std::string& message) {
    std::string caption;
    // Without an Application instance the cast gives null and the caption stays empty.
    if (auto* app = qobject_cast<Application*>(QCoreApplication::instance()))
        caption = app->Title();
    MessageBox::Show(nullptr, WithFullStop(message), caption, MsgIcon::Stop, MsgButtons::Ok);
}

} // namespace platform
