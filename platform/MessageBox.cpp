/*
 * Shows a modal box through Qt and maps the pressed button to a MsgAnswer, or answers from a queue
 * in scripted mode. The shorter Show picks a default answer and calls the longer one, where the
 * mode is checked. Mode, queue and records sit in one static Script shared by every caller, so
 * they carry over from one test to the next until reset.
 */
#include "MessageBox.h"

#include "Modal.h"
#include "Text.h"

#include <QMessageBox>

namespace platform {

namespace {
struct Script {
    bool scripted = false;
    std::deque<MsgAnswer> answers;
    std::vector<MessageBoxRecord> shown;
};
Script& script() {
    static Script s;
    return s;
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Stop:
        return QMessageBox::Critical;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

MsgAnswer MessageBox::Show(QWidget* parent, const std::string& text, const std::string& caption,
                           MsgIcon icon, MsgButtons buttons) {
    return Show(parent, text, caption, icon, buttons,
                buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes);
}

MsgAnswer MessageBox::Show(QWidget* parent, const std::string& text, const std::string& caption,
                           MsgIcon icon, MsgButtons buttons, MsgAnswer defaultAnswer) {
    Script& s = script();
    if (s.scripted) {
        // Recorded before the queue is looked at, so a box that falls back to its default is
        // listed too. With Yes and No queued, the first box gets Yes, the second No and the third
        // its default.
        s.shown.push_back({text, caption, icon, buttons, defaultAnswer});
        if (s.answers.empty())
            return defaultAnswer;
        const MsgAnswer answer = s.answers.front();
        s.answers.pop_front();
        return answer;
    }
    QMessageBox box(qtIcon(icon), ToQt(caption), ToQt(text), QMessageBox::NoButton, parent);
    box.setWindowModality(Qt::ApplicationModal);
    if (buttons == MsgButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(defaultAnswer == MsgAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    }
    switch (ExecModal(box)) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        // An Ok press ends here. In a Yes/No box, a result that is neither button counts as No.
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
}

void MessageBox::SetScripted(bool scripted) {
    script().scripted = scripted;
}
bool MessageBox::Scripted() {
    return script().scripted;
}
void MessageBox::SetNextAnswer(MsgAnswer answer) {
    script().answers.push_back(answer);
}
const std::vector<MessageBoxRecord>& MessageBox::Shown() {
    return script().shown;
}
// Drops unused answers along with the records, but leaves scripted mode as it was.
void MessageBox::ClearShown() {
    script().shown.clear();
    script().answers.clear();
}

} // namespace platform
