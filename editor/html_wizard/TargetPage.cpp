#include "TargetPage.h"

#include "FileTextEdit.h"
#include "HtmlTarget.h"
#include "WizardControls.h"
#include "platform/Application.h"
#include "platform/ByteBuffer.h"
#include "platform/Exceptions.h"
#include "platform/FileBytes.h"
#include "platform/PathName.h"
#include "platform/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace html_wizard {

namespace {
const char* const kFolderPicture = ":/html_wizard/folder32.png";
}

TargetPage::TargetPage(QWidget* parent) : QFrame(parent) {
    setGeometry(0, 0, 471, 289);
    m_newFileRadio = new QRadioButton(QStringLiteral("Create new file:"), this);
    m_newFileRadio->setGeometry(8, 16, 97, 17);
    m_newFileRadio->setChecked(true);
    m_newFileNameEdit = new QLineEdit(this);
    m_newFileNameEdit->setGeometry(128, 16, 289, 20);
    m_newFileNameEdit->setReadOnly(true);
    m_browseNewButton = speedButton(this, QRect(424, 8, 41, 35), kFolderPicture, 32);
    m_existingFileRadio = new QRadioButton(QStringLiteral("Use an existing file:"), this);
    m_existingFileRadio->setGeometry(8, 56, 113, 17);
    m_existingFileNameEdit = new QLineEdit(this);
    m_existingFileNameEdit->setGeometry(128, 56, 289, 20);
    m_existingFileNameEdit->setReadOnly(true);
    m_existingFileNameEdit->setEnabled(false);
    m_browseExistingButton = speedButton(this, QRect(424, 48, 41, 35), kFolderPicture, 32);
    m_caretLabel = new QLabel(
        QStringLiteral("Set the caret at the place where the code must be placed:"), this);
    m_caretLabel->setGeometry(8, 96, 288, 12);
    m_caretLabel->setEnabled(false);
    m_existingTextEdit = new FileTextEdit(this);
    m_existingTextEdit->setGeometry(8, 112, 457, 177);

    m_saveDialog.setFilter("HTML Files (*.htm;*.html)|*.htm;*.html");
    m_saveDialog.setOptions(platform::DialogOption::HideReadOnly |
                            platform::DialogOption::EnableSizing);

    connect(m_newFileRadio, &QRadioButton::toggled, this, &TargetPage::onNewFileToggled);
    connect(m_existingFileRadio, &QRadioButton::toggled, this, &TargetPage::onExistingFileToggled);
    connect(m_browseNewButton, &QToolButton::clicked, this,
            platform::guarded(this, &TargetPage::onBrowseNew));
    connect(m_browseExistingButton, &QToolButton::clicked, this,
            platform::guarded(this, &TargetPage::onBrowseExisting));
}

HtmlFileMode TargetPage::mode() const {
    return m_newFileRadio->isChecked() ? HtmlFileMode::NewFile : HtmlFileMode::ExistingFile;
}

std::string TargetPage::targetName() const {
    return platform::fileNameFromQt(mode() == HtmlFileMode::NewFile
                                        ? m_newFileNameEdit->text()
                                        : m_existingFileNameEdit->text());
}

platform::StringList TargetPage::existingLines() const {
    return m_existingTextEdit->lines();
}

void TargetPage::takeCaretLine() {
    m_caretLine = m_existingTextEdit->selectionEndLine();
}

void TargetPage::enterNewFileMode() {
    {
        const QSignalBlocker blocker(m_newFileRadio);
        m_newFileRadio->setChecked(true);
    }
    m_newFileNameEdit->setEnabled(true);
    m_existingFileNameEdit->clear();
    m_existingFileNameEdit->setEnabled(false);
    m_caretLabel->setEnabled(false);
    m_existingTextEdit->clear();
    m_existingTextEdit->setEnabled(false);
}

void TargetPage::enterExistingFileMode() {
    {
        const QSignalBlocker blocker(m_existingFileRadio);
        m_existingFileRadio->setChecked(true);
    }
    m_newFileNameEdit->setEnabled(false);
    m_newFileNameEdit->clear();
    m_existingFileNameEdit->setEnabled(true);
    m_caretLabel->setEnabled(true);
    m_existingTextEdit->setEnabled(true);
}

void TargetPage::onNewFileToggled(bool selected) {
    if (selected)
        enterNewFileMode();
}

void TargetPage::onExistingFileToggled(bool selected) {
    if (selected)
        enterExistingFileMode();
}

void TargetPage::onBrowseNew() {
    browse(HtmlFileMode::NewFile);
}

void TargetPage::onBrowseExisting() {
    browse(HtmlFileMode::ExistingFile);
}

void TargetPage::browse(HtmlFileMode buttonMode) {
    if (buttonMode != mode())
        return;
    m_saveDialog.setInitialDir(m_htmlDir);
    if (!m_saveDialog.execute(window()))
        return;
    const std::string chosen = m_saveDialog.fileName();
    m_htmlDir = platform::folderOf(chosen);
    const std::string target = htmlTargetName(chosen);
    const TargetChoice choice = chooseTarget(buttonMode, platform::isExistingFile(target));
    if (choice.question && !askYesNo(window(), *choice.question))
        return;
    if (choice.mode == HtmlFileMode::ExistingFile) {
        openExisting(target);
    } else {
        enterNewFileMode();
        m_newFileNameEdit->setText(platform::fileNameToQt(target));
    }
}

// The name goes in only with its text, so that a Save never writes other text over the file.
void TargetPage::openExisting(const std::string& target) {
    enterExistingFileMode();
    platform::ByteBuffer bytes;
    const std::optional<std::size_t> got =
        platform::readFileInto(target, [&](std::size_t size) { return bytes.reserveMore(size); });
    if (!got)
        throw platform::FileOpenError(target);
    bytes.commit(*got);
    // Written back, the text before the first NUL would destroy the rest of the file.
    if (bytes.view().find('\0') != std::string_view::npos) {
        showMessage(window(), platform::NulBytesError(target).message());
        return;
    }
    try {
        m_existingTextEdit->setFileBytes(bytes.view());
    } catch (...) {
        // Part of the text (out of memory half way) must never be saved over the file.
        m_existingFileNameEdit->clear();
        m_existingTextEdit->clear();
        throw;
    }
    m_existingFileNameEdit->setText(platform::fileNameToQt(target));
}

} // namespace html_wizard
