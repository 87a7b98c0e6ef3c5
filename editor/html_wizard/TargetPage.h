#pragma once

#include "HtmlSettings.h"
#include "platform/FileDialogs.h"
#include "platform/StringList.h"

#include <QFrame>
#include <string>

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace html_wizard {

class FileTextEdit;

// Page 1 of the wizard: a new file to write, or an existing file whose text is shown and after
// whose caret line the playlist block goes.
class TargetPage : public QFrame {
    Q_OBJECT
public:
    explicit TargetPage(QWidget* parent);

    HtmlFileMode mode() const;
    // The target of the mode: the text of that mode's name field.
    std::string targetName() const;
    // The existing file's lines as the memo holds them now, in the file's bytes.
    platform::StringList existingLines() const;
    // The line after which the block goes: the memo's selection end when it was taken last.
    int caretLine() const { return m_caretLine; }
    void takeCaretLine();

    // The folder both browse buttons open in: it ends in "/" or is empty.
    const std::string& htmlDir() const { return m_htmlDir; }
    void setHtmlDir(std::string folder) { m_htmlDir = std::move(folder); }

    // New-file mode: its name field enabled and kept; the existing file's name and text dropped.
    void enterNewFileMode();
    // Existing-file mode: the new file's name dropped; the existing file's name and text enabled.
    void enterExistingFileMode();

    QRadioButton* newFileRadio() const { return m_newFileRadio; }
    QLineEdit* newFileNameEdit() const { return m_newFileNameEdit; }
    QToolButton* browseNewButton() const { return m_browseNewButton; }
    QRadioButton* existingFileRadio() const { return m_existingFileRadio; }
    QLineEdit* existingFileNameEdit() const { return m_existingFileNameEdit; }
    QToolButton* browseExistingButton() const { return m_browseExistingButton; }
    QLabel* caretLabel() const { return m_caretLabel; }
    FileTextEdit* existingTextEdit() const { return m_existingTextEdit; }

private:
    // The mode handlers run only when a radio button becomes the selected one.
    void onNewFileToggled(bool selected);
    void onExistingFileToggled(bool selected);
    void onBrowseNew();
    void onBrowseExisting();
    void browse(HtmlFileMode buttonMode);
    // Names `target` and shows its text, or leaves the name and text as they were.
    void openExisting(const std::string& target);

    QRadioButton* m_newFileRadio;
    QLineEdit* m_newFileNameEdit;
    QToolButton* m_browseNewButton;
    QRadioButton* m_existingFileRadio;
    QLineEdit* m_existingFileNameEdit;
    QToolButton* m_browseExistingButton;
    QLabel* m_caretLabel;
    FileTextEdit* m_existingTextEdit;

    platform::SaveFileDialog m_saveDialog;
    std::string m_htmlDir;
    int m_caretLine = 0;
};

} // namespace html_wizard
