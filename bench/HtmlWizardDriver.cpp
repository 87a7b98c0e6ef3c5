/*
 * Drives a real wizard through its widgets, so a benchmark runs the same handlers as a user's
 * click. The prepare calls show the wizard afresh and bring it to the right page; the save or the
 * choice of a file, the step worth timing, is a separate call that must follow its own prepare
 * call.
 */
#include "HtmlWizardDriver.h"

#include "editor/html_wizard/FileTextEdit.h"
#include "editor/html_wizard/HtmlWizard.h"
#include "editor/html_wizard/LayoutPage.h"
#include "editor/html_wizard/TargetPage.h"
#include "platform/FileDialogs.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace bench {

HtmlWizardDriver::HtmlWizardDriver(const platform::StringList& playlist,
                                   const std::string& settingsFile)
    : m_wizard(std::make_unique<html_wizard::HtmlWizard>(
          playlist, html_wizard::WizardSetup{settingsFile, "maker@example.com"})) {}

// Defined here because the header only declares HtmlWizard, and unique_ptr needs the complete type
// to delete it.
HtmlWizardDriver::~HtmlWizardDriver() = default;

QWidget* HtmlWizardDriver::window() const {
    return m_wizard.get();
}

QPlainTextEdit* HtmlWizardDriver::memo() const {
    return m_wizard->targetPage().existingTextEdit();
}

void HtmlWizardDriver::showAnew() {
    // show() does nothing on a visible window, so it is hidden first.
    m_wizard->hide();
    m_wizard->show();
    QCoreApplication::processEvents();
}

void HtmlWizardDriver::prepareNewFile(const std::string& target, bool table) {
    showAnew();
    html_wizard::TargetPage& page = m_wizard->targetPage();
    page.newFileRadio()->click();
    page.newFileNameEdit()->setText(platform::fileNameToQt(target));
    m_wizard->nextButton()->click();
    html_wizard::LayoutPage& layout = m_wizard->layoutPage();
    (table ? layout.tableRadio() : layout.textRadio())->click();
    QCoreApplication::processEvents();
}

void HtmlWizardDriver::save() {
    m_wizard->saveButton()->click();
}

void HtmlWizardDriver::prepareExistingFile() {
    showAnew();
    m_wizard->targetPage().existingFileRadio()->click();
    QCoreApplication::processEvents();
}

void HtmlWizardDriver::chooseExistingFile(const std::string& file) {
    // Queued before the click, since the click opens the dialog that takes the answer.
    platform::fileDialogSeam().queueAnswer(platform::FileDialogAnswer::accept({file}));
    m_wizard->targetPage().browseExistingButton()->click();
}

} // namespace bench
