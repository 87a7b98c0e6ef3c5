#pragma once

#include "ScriptedAnswers.h"

#include <string>

class QWidget;

namespace platform {

enum class MsgIcon { None, Stop, Exclamation, Question, Information };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

// A message box as it was asked for.
struct MessageBoxRequest {
    std::string text;
    std::string caption;
    MsgIcon icon;
    MsgButtons buttons;
    MsgAnswer defaultAnswer;
};

// The program's message boxes, application-modal.
class MessageBox {
public:
    static MsgAnswer show(QWidget* parent, const std::string& text, const std::string& caption,
                          MsgIcon icon, MsgButtons buttons);
    static MsgAnswer show(QWidget* parent, const std::string& text, const std::string& caption,
                          MsgIcon icon, MsgButtons buttons, MsgAnswer defaultAnswer);
};

// Test seam of the message boxes: a request is a box that would have been shown; with no answer
// queued the box gives its default answer.
using MessageBoxSeam = ScriptedAnswers<MessageBoxRequest, MsgAnswer>;
MessageBoxSeam& messageBoxSeam();

} // namespace platform
