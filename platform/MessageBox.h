#pragma once

#include <deque>
#include <string>
#include <vector>

class QWidget;

namespace platform {

enum class MsgIcon { None, Stop, Exclamation, Question, Information };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    MsgIcon icon;
    MsgButtons buttons;
    MsgAnswer defaultAnswer;
};

// The program's message boxes, application-modal. Tests switch on scripted mode: then no box is
// shown, each one is recorded and answered with the next queued answer (else its default).
class MessageBox {
public:
    static MsgAnswer Show(QWidget* parent, const std::string& text, const std::string& caption,
                          MsgIcon icon, MsgButtons buttons);
    static MsgAnswer Show(QWidget* parent, const std::string& text, const std::string& caption,
                          MsgIcon icon, MsgButtons buttons, MsgAnswer defaultAnswer);

    static void SetScripted(bool scripted);
    static bool Scripted();
    static void SetNextAnswer(MsgAnswer answer);
    static const std::vector<MessageBoxRecord>& Shown();
    static void ClearShown();
};

} // namespace platform
