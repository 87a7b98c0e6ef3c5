#pragma once

#include <QtCore/qcontainerfwd.h>
#include <functional>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;

namespace platform {

// Options of the file dialogs, as the class library names them.
enum DialogOption : unsigned {
    ofHideReadOnly = 1u << 0,
    ofEnableSizing = 1u << 1,
    ofOverwritePrompt = 1u << 2,
    ofCreatePrompt = 1u << 3,
    ofAllowMultiSelect = 1u << 4,
    ofFileMustExist = 1u << 5,
};

enum class FileDialogKind { Open, Save };

struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};
// "Description|*.a;*.b|..." into its pairs; a trailing ";" adds no pattern.
std::vector<FileFilter> ParseFilter(const std::string& filter);

// What a dialog was about to show, as the seam sees it.
struct FileDialogRequest {
    FileDialogKind kind;
    std::string filter;
    unsigned options;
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
    static FileDialogAnswer Cancel() { return {}; }
    static FileDialogAnswer Accept(std::vector<std::string> files, int filterIndex = 0) {
        return {true, std::move(files), filterIndex};
    }
};

// The one place where file dialogs are shown. In scripted mode (tests) nothing is shown: each
// request is recorded and answered with the next queued answer, or cancelled when none is left.
class FileDialogSeam {
public:
    static void SetScripted(bool scripted);
    static bool Scripted();
    static void SetNextAnswer(FileDialogAnswer answer);
    static const std::vector<FileDialogRequest>& Requests();
    static void Clear();
    static FileDialogAnswer Run(QWidget* parent, const FileDialogRequest& request);
};

// Sets up Qt's dialog as the request asks; returns the name filters in the order of the
// request's filter.
QStringList ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

// An open-file dialog object: it keeps its settings from one showing to the next.
class TOpenDialog {
public:
    virtual ~TOpenDialog() = default;

    std::string Filter;
    unsigned Options = ofHideReadOnly | ofEnableSizing;
    std::string InitialDir;
    std::string FileName;
    int FilterIndex = 1;
    std::vector<std::string> Files; // every chosen file of the last accepted showing

    // Shows the dialog modally. True when the user accepted it; then FileName is the first
    // chosen path and Files all of them. A cancelled or failed dialog changes neither.
    bool Execute(QWidget* parent = nullptr);

protected:
    virtual FileDialogKind Kind() const { return FileDialogKind::Open; }
    // Asked after the user chose; false cancels.
    virtual bool Confirm(QWidget*, const std::string&) { return true; }
};

// A save-file dialog object. Its prompts ask about the name that will really be written, which
// NameToJudge gives (the chosen name when it is not set).
class TSaveDialog : public TOpenDialog {
public:
    std::function<std::string(const std::string& chosen)> NameToJudge;

protected:
    FileDialogKind Kind() const override { return FileDialogKind::Save; }
    bool Confirm(QWidget* parent, const std::string& chosen) override;
};

// Longest single path that a dialog returns, and longest multi-selection answer.
constexpr std::size_t MaxDialogPath = 259;
constexpr std::size_t MaxMultiSelectAnswer = 65519;

} // namespace platform
