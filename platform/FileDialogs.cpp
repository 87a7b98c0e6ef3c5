/*
 * Shows open and save dialogs and checks what the user chose before any of it reaches the dialog
 * object. Execute() packs its settings into a request, FileDialogSeam::Run() answers it from Qt's
 * dialog or from the scripted queue, and the answer then passes length, existence and Confirm()
 * checks. FileName, Files and FilterIndex are written after the last check, so a refusal at any
 * step leaves them as they were. The script is one static object that all dialogs share.
 */
#include "FileDialogs.h"

#include "FileBytes.h"
#include "MessageBox.h"
#include "Modal.h"
#include "PathName.h"
#include "Text.h"

#include <QFileDialog>
#include <QStringList>
#include <deque>

namespace platform {

namespace {
struct Script {
    bool scripted = false;
    std::deque<FileDialogAnswer> answers;
    std::vector<FileDialogRequest> requests;
};
Script& script() {
    static Script s;
    return s;
}

// Empty parts are kept, so "*.a;" split at ";" gives "*.a" and "", and an empty text gives one
// empty part. ParseFilter() relies on this to keep descriptions and patterns in step.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// Builds the form that Qt parses: "Text" with "*.txt" and "*.md" becomes "Text (*.txt *.md)".
QString qtPatterns(const FileFilter& f) {
    QStringList patterns;
    // "*.*" stands for every file, as where these filters come from; taken as it is here, it
    // would hide every name without a dot.
    for (const auto& p : f.patterns)
        patterns << (p == "*.*" ? QStringLiteral("*") : ToQt(p));
    return ToQt(f.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QStringLiteral(")");
}

} // namespace

QStringList ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& r) {
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // the dialog object asks itself
    // The list shows each description as it stands; Qt takes the patterns from the
    // parenthesised list appended to it and hides that list.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (r.kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Multiple selection takes precedence here: Qt then asks for existing files even without
        // ofFileMustExist.
        if (r.options & ofAllowMultiSelect)
            dialog.setFileMode(QFileDialog::ExistingFiles);
        else
            dialog.setFileMode((r.options & ofFileMustExist) ? QFileDialog::ExistingFile
                                                             : QFileDialog::AnyFile);
    }
    const auto filters = ParseFilter(r.filter);
    QStringList names;
    for (const auto& f : filters)
        names << qtPatterns(f);
    if (!names.isEmpty()) {
        dialog.setNameFilters(names);
        // filterIndex counts from 1; 0, a negative value or one past the end falls back to the
        // first filter. With three filters, 3 selects names[2] and 4 selects names[0].
        const int index = r.filterIndex >= 1 && r.filterIndex <= names.size() ? r.filterIndex : 1;
        dialog.selectNameFilter(names[index - 1]);
    }
    // Patterns list both cases where both are meant: match them as written.
    dialog.setFilter(dialog.filter() | QDir::CaseSensitive);
    if (!r.initialDir.empty())
        dialog.setDirectory(FileNameToQt(r.initialDir));
    // Set after the folder, since a full path here moves the dialog to that path's own folder.
    if (!r.fileName.empty())
        dialog.selectFile(FileNameToQt(r.fileName));
    dialog.setSizeGripEnabled((r.options & ofEnableSizing) != 0);
    // The size hint is read last, when the modes and filters that may affect the layout are in
    // place.
    if (!(r.options & ofEnableSizing))
        dialog.setFixedSize(dialog.sizeHint());
    return names;
}

namespace {

FileDialogAnswer showQtDialog(QWidget* parent, const FileDialogRequest& r) {
    QFileDialog dialog(parent);
    const QStringList names = ConfigureFileDialog(dialog, r);
    if (ExecModal(dialog) != QDialog::Accepted)
        return FileDialogAnswer::Cancel();
    FileDialogAnswer answer;
    answer.accepted = true;
    for (const QString& file : dialog.selectedFiles())
        answer.files.push_back(FileNameFromQt(file));
    // indexOf() gives -1 for a filter that is not in the list, so the sum is 0, which Execute()
    // takes as no change.
    answer.filterIndex = static_cast<int>(names.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}
} // namespace

std::vector<FileFilter> ParseFilter(const std::string& filter) {
    std::vector<FileFilter> result;
    if (filter.empty())
        return result;
    const auto parts = split(filter, '|');
    // Steps through pairs; a last description without patterns is dropped: "A|*.a|B" has three
    // parts and yields one filter.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter f{parts[i], {}};
        for (auto& p : split(parts[i + 1], ';'))
            if (!p.empty())
                f.patterns.push_back(p);
        result.push_back(std::move(f));
    }
    return result;
}

void FileDialogSeam::SetScripted(bool scripted) {
    script().scripted = scripted;
}
bool FileDialogSeam::Scripted() {
    return script().scripted;
}
void FileDialogSeam::SetNextAnswer(FileDialogAnswer answer) {
    script().answers.push_back(std::move(answer));
}
const std::vector<FileDialogRequest>& FileDialogSeam::Requests() {
    return script().requests;
}
void FileDialogSeam::Clear() {
    script().answers.clear();
    script().requests.clear();
}

FileDialogAnswer FileDialogSeam::Run(QWidget* parent, const FileDialogRequest& request) {
    Script& s = script();
    if (!s.scripted)
        return showQtDialog(parent, request);
    s.requests.push_back(request);
    if (s.answers.empty())
        return FileDialogAnswer::Cancel();
    FileDialogAnswer answer = std::move(s.answers.front());
    s.answers.pop_front();
    return answer;
}

bool TOpenDialog::Execute(QWidget* parent) {
    const FileDialogRequest request{Kind(), Filter, Options, InitialDir, FileName, FilterIndex};
    FileDialogAnswer answer = FileDialogSeam::Run(parent, request);
    if (!answer.accepted || answer.files.empty())
        return false;
    const bool multi = (Options & ofAllowMultiSelect) != 0;
    if (!multi && answer.files.size() != 1)
        return false;
    if (answer.files.size() == 1) {
        // Compared in bytes: a path of 259 passes, one of 260 is refused.
        if (answer.files.front().size() > MaxDialogPath)
            return false;
    } else {
        // The answer holds the folder and every name, each followed by a separator; the
        // folder's own trailing "/" is not part of it (but for the root, which is "/").
        const std::size_t folder = FolderOf(answer.files.front()).size();
        // For "/home/a/x.txt" and "/home/a/yy.txt" the folder counts 7 + 1 and the names 5 + 1 and
        // 6 + 1, which makes 21. In the root the folder counts 1 + 1.
        std::size_t length = (folder > 1 ? folder - 1 : folder) + 1;
        for (const auto& f : answer.files)
            length += f.size() - FolderOf(f).size() + 1;
        if (length > MaxMultiSelectAnswer)
            return false;
    }
    if (Options & ofFileMustExist)
        for (const auto& f : answer.files)
            if (!IsExistingFile(f))
                return false;
    // Just the first path is put to Confirm(), also when several were chosen.
    if (!Confirm(parent, answer.files.front()))
        return false;
    // Copied before the list is moved away on the next line.
    FileName = answer.files.front();
    Files = std::move(answer.files);
    if (answer.filterIndex > 0)
        FilterIndex = answer.filterIndex;
    return true;
}

bool TSaveDialog::Confirm(QWidget* parent, const std::string& chosen) {
    const std::string judged = NameToJudge ? NameToJudge(chosen) : chosen;
    const bool exists = IsExistingFile(judged);
    // Without a "/" rfind() gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string name = judged.substr(judged.rfind('/') + 1);
    // The two prompts exclude each other, and any answer but Yes makes Execute() return false with
    // its fields unchanged.
    if (exists && (Options & ofOverwritePrompt))
        return MessageBox::Show(parent, name + " already exists.\nDo you want to replace it?",
                                "Confirm Save As", MsgIcon::Exclamation, MsgButtons::YesNo,
                                MsgAnswer::No) == MsgAnswer::Yes;
    if (!exists && (Options & ofCreatePrompt))
        return MessageBox::Show(parent,
                                name + "\nThis file does not exist.\nDo you want to create it?",
                                "Save As", MsgIcon::Question, MsgButtons::YesNo,
                                MsgAnswer::Yes) == MsgAnswer::Yes;
    return true;
}

} // namespace platform
