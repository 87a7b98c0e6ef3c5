#pragma once

#include "ScriptedAnswers.h"

#include <QFlags>
#include <QtCore/qcontainerfwd.h>
#include <functional>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace platform {

// Options of the file dialogs.
enum class DialogOption : unsigned {
    HideReadOnly = 1u << 0,
    EnableSizing = 1u << 1,
    OverwritePrompt = 1u << 2,
    CreatePrompt = 1u << 3,
    AllowMultiSelect = 1u << 4,
    FileMustExist = 1u << 5,
};
Q_DECLARE_FLAGS(DialogOptions, DialogOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(DialogOptions)

enum class FileDialogKind { Open, Save };

struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};
// "Description|*.a;*.b|..." into its pairs; a trailing ";" adds no pattern.
std::vector<FileFilter> parseFilter(const std::string& filter);

// What a dialog was about to show, as the seam sees it.
struct FileDialogRequest {
    FileDialogKind kind;
    std::string filter;
    DialogOptions options;
    std::string initialDir;
    std::string fileName;
    int filterIndex;
};

// What the user did: accepted with these full paths (in the dialog's order) and this filter
// (counted from 1), or cancelled.
struct FileDialogAnswer {
    bool accepted = false;
    std::vector<std::string> files;
    int filterIndex = 0; // 0: the filter that the dialog opened with
    static FileDialogAnswer cancel() { return {}; }
    static FileDialogAnswer accept(std::vector<std::string> files, int filterIndex = 0) {
        return {true, std::move(files), filterIndex};
    }
};

// Test seam of every file dialog: a request is what the dialog would show; Cancel when no
// answer is queued.
using FileDialogSeam = ScriptedAnswers<FileDialogRequest, FileDialogAnswer>;
FileDialogSeam& fileDialogSeam();

// Sets up Qt's dialog as the request asks; returns the name filters in the order of the
// request's filter.
QStringList configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// An open-file dialog object: it keeps its settings from one showing to the next.
class OpenFileDialog {
public:
    virtual ~OpenFileDialog() = default;

    const std::string& filter() const { return m_filter; }
    void setFilter(std::string filter) { m_filter = std::move(filter); }
    DialogOptions options() const { return m_options; }
    void setOptions(DialogOptions options) { m_options = options; }
    const std::string& initialDir() const { return m_initialDir; }
    void setInitialDir(std::string folder) { m_initialDir = std::move(folder); }
    const std::string& fileName() const { return m_fileName; }
    void setFileName(std::string fileName) { m_fileName = std::move(fileName); }
    int filterIndex() const { return m_filterIndex; }
    void setFilterIndex(int index) { m_filterIndex = index; }
    // Every chosen file of the last accepted showing.
    const std::vector<std::string>& files() const { return m_files; }

    // Shows the dialog modally. True when the user accepted it; then fileName() is the first
    // chosen path and files() all of them. A cancelled or failed dialog changes neither.
    bool execute(QWidget* parent = nullptr);

protected:
    virtual FileDialogKind kind() const { return FileDialogKind::Open; }
    // Asked after the user chose; false cancels.
    virtual bool confirm(QWidget*, const std::string&) { return true; }

private:
    std::string m_filter;
    DialogOptions m_options = DialogOption::HideReadOnly | DialogOption::EnableSizing;
    std::string m_initialDir;
    std::string m_fileName;
    int m_filterIndex = 1;
    std::vector<std::string> m_files;
};

// A save-file dialog object. Its prompts ask about the name that will really be written, which
// the name-to-judge function gives (the chosen name when none is set).
class SaveFileDialog : public OpenFileDialog {
public:
    using NameToJudge = std::function<std::string(const std::string& chosen)>;
    void setNameToJudge(NameToJudge nameToJudge) { m_nameToJudge = std::move(nameToJudge); }

protected:
    FileDialogKind kind() const override { return FileDialogKind::Save; }
    bool confirm(QWidget* parent, const std::string& chosen) override;

private:
    NameToJudge m_nameToJudge;
};

// Longest single path that a dialog returns, and longest multi-selection answer.
constexpr std::size_t kMaxDialogPath = 259;
constexpr std::size_t kMaxMultiSelectAnswer = 65519;

} // namespace platform
