/*
 * Turns a stored set of dialog settings into a shown Qt file dialog and takes its answer back only
 * when that passes a row of checks. OpenFileDialog::execute builds the request, gets an answer
 * from the scripted seam or from showQtDialog, checks count, length and existence, and calls the
 * virtual confirm last. The object's fields change only after all of that, so a false return
 * leaves the earlier choice in place. Filter text is parsed once for the setup and, if need be,
 * again to find the chosen filter, both times in the same order.
 */
#include "FileDialogs.h"

#include "FileBytes.h"
#include "MessageBox.h"
#include "Modal.h"
#include "PathName.h"
#include "Text.h"

#include <QFileDialog>
#include <QStringList>

namespace platform {

namespace {
// Keeps empty parts, so positions stay meaningful to parseFilter: "a||b" gives "a", "" and "b".
// Empty text gives one empty part, never an empty list.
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

QString qtPatterns(const FileFilter& f) {
    QStringList patterns;
    // "*.*" stands for every file, as where these filters come from; taken as it is here, it
    // would hide every name without a dot.
    for (const auto& p : f.patterns)
        patterns << (p == "*.*" ? QStringLiteral("*") : toQt(p));
    return toQt(f.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QStringLiteral(")");
}

} // namespace

QStringList configureFileDialog(QFileDialog& dialog, const FileDialogRequest& r) {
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
        if (r.options.testFlag(DialogOption::AllowMultiSelect))
            dialog.setFileMode(QFileDialog::ExistingFiles);
        else
            dialog.setFileMode(r.options.testFlag(DialogOption::FileMustExist)
                                   ? QFileDialog::ExistingFile
                                   : QFileDialog::AnyFile);
    }
    const auto filters = parseFilter(r.filter);
    QStringList names;
    for (const auto& f : filters)
        names << qtPatterns(f);
    if (!names.isEmpty()) {
        dialog.setNameFilters(names);
        // The request counts filters from 1 and the list from 0. With two filters, 2 selects
        // names[1], while 0 or 3 falls back to the first.
        const int index = r.filterIndex >= 1 && r.filterIndex <= names.size() ? r.filterIndex : 1;
        dialog.selectNameFilter(names[index - 1]);
    }
    // Patterns list both cases where both are meant: match them as written.
    dialog.setFilter(dialog.filter() | QDir::CaseSensitive);
    if (!r.initialDir.empty())
        dialog.setDirectory(fileNameToQt(r.initialDir));
    // Comes after the folder: a name with a full path moves Qt's dialog to its own folder, so it
    // wins over initialDir.
    if (!r.fileName.empty())
        dialog.selectFile(fileNameToQt(r.fileName));
    dialog.setSizeGripEnabled(r.options.testFlag(DialogOption::EnableSizing));
    if (!r.options.testFlag(DialogOption::EnableSizing))
        dialog.setFixedSize(dialog.sizeHint());
    return names;
}

namespace {

// The filter (counted from 1) that the user left selected; 0 when none is known. With the
// patterns hidden, Qt gives back the description as it shows it rather than the whole name.
int selectedFilterIndex(const QFileDialog& dialog, const FileDialogRequest& r,
                        const QStringList& names) {
    const QString selected = dialog.selectedNameFilter();
    // Two filters with identical text both resolve to the first of them.
    if (const auto at = names.indexOf(selected); at >= 0)
        return static_cast<int>(at) + 1;
    const auto filters = parseFilter(r.filter);
    // Qt collapses runs of blanks in the name it shows, so the description is simplified the same
    // way before comparing.
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (toQt(filters[i].description).simplified() == selected)
            return static_cast<int>(i) + 1;
    return 0;
}

FileDialogAnswer showQtDialog(QWidget* parent, const FileDialogRequest& r) {
    QFileDialog dialog(parent);
    const QStringList names = configureFileDialog(dialog, r);
    if (execModal(dialog) != QDialog::Accepted)
        return FileDialogAnswer::cancel();
    FileDialogAnswer answer;
    answer.accepted = true;
    for (const QString& file : dialog.selectedFiles())
        answer.files.push_back(fileNameFromQt(file));
    answer.filterIndex = selectedFilterIndex(dialog, r, names);
    return answer;
}
} // namespace

std::vector<FileFilter> parseFilter(const std::string& filter) {
    std::vector<FileFilter> result;
    if (filter.empty())
        return result;
    const auto parts = split(filter, '|');
    // Steps over description and pattern pairs; a last description with no partner is dropped.
    // "A|*.a;*.b|B" has three parts, so only A comes back, with two patterns.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter f{parts[i], {}};
        for (auto& p : split(parts[i + 1], ';'))
            if (!p.empty())
                f.patterns.push_back(p);
        result.push_back(std::move(f));
    }
    return result;
}

FileDialogSeam& fileDialogSeam() {
    static FileDialogSeam seam;
    return seam;
}

bool OpenFileDialog::execute(QWidget* parent) {
    const FileDialogRequest request{kind(),       m_filter,   m_options,
                                    m_initialDir, m_fileName, m_filterIndex};
    FileDialogSeam& seam = fileDialogSeam();
    // A scripted answer goes through the same checks and prompts as a real one; only the showing
    // is replaced.
    FileDialogAnswer answer = seam.isScripted() ? seam.answer(request, FileDialogAnswer::cancel())
                                                : showQtDialog(parent, request);
    if (!answer.accepted || answer.files.empty())
        return false;
    const bool multi = m_options.testFlag(DialogOption::AllowMultiSelect);
    if (!multi && answer.files.size() != 1)
        return false;
    if (answer.files.size() == 1) {
        if (answer.files.front().size() > kMaxDialogPath)
            return false;
    } else {
        // The answer holds the folder and every name, each followed by a separator; the
        // folder's own trailing "/" is not part of it (but for the root, which is "/").
        const std::size_t folder = folderOf(answer.files.front()).size();
        // Example, for a folderOf that keeps the trailing "/": /music/a.m3u and /music/b.m3u share
        // the 7-byte folder /music/, counted as 6 + 1, and each name adds 5 + 1, giving 19.
        std::size_t length = (folder > 1 ? folder - 1 : folder) + 1;
        for (const auto& f : answer.files)
            length += f.size() - folderOf(f).size() + 1;
        if (length > kMaxMultiSelectAnswer)
            return false;
    }
    if (m_options.testFlag(DialogOption::FileMustExist))
        for (const auto& f : answer.files)
            if (!isExistingFile(f))
                return false;
    // Asked last, so the user is not prompted about a choice that a check above would refuse
    // anyway. Only the first path is passed.
    if (!confirm(parent, answer.files.front()))
        return false;
    m_fileName = answer.files.front();
    m_files = std::move(answer.files);
    if (answer.filterIndex > 0)
        m_filterIndex = answer.filterIndex;
    return true;
}

// Prompts about the judged name, but the verdict is only yes or no: execute still stores the name
// as chosen. At most one prompt appears, since one needs the file to exist and the other needs it
// to be absent.
bool SaveFileDialog::confirm(QWidget* parent, const std::string& chosen) {
    const std::string judged = m_nameToJudge ? m_nameToJudge(chosen) : chosen;
    const bool exists = isExistingFile(judged);
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole name is shown.
    const std::string name = judged.substr(judged.rfind('/') + 1);
    if (exists && options().testFlag(DialogOption::OverwritePrompt))
        return MessageBox::show(parent, name + " already exists.\nDo you want to replace it?",
                                "Confirm Save As", MsgIcon::Exclamation, MsgButtons::YesNo,
                                MsgAnswer::No) == MsgAnswer::Yes;
    if (!exists && options().testFlag(DialogOption::CreatePrompt))
        return MessageBox::show(parent,
                                name + "\nThis file does not exist.\nDo you want to create it?",
                                "Save As", MsgIcon::Question, MsgButtons::YesNo,
                                MsgAnswer::Yes) == MsgAnswer::Yes;
    return true;
}

} // namespace platform
