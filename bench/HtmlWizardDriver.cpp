#include "HtmlWizardDriver.h"

#include "editor/html_wizard/TForm4.h"
#include "platform/FileDialogs.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace bench {

HtmlWizardDriver::HtmlWizardDriver(const platform::StringList& playlist,
                                   const std::string& settingsFile)
    : m_wizard(std::make_unique<html_wizard::TForm4>(playlist, settingsFile)) {}

HtmlWizardDriver::~HtmlWizardDriver() = default;

QWidget* HtmlWizardDriver::window() const {
    return m_wizard.get();
}

QPlainTextEdit* HtmlWizardDriver::memo() const {
    return m_wizard->Memo1;
}

void HtmlWizardDriver::showAnew() {
    m_wizard->hide();
    m_wizard->show();
    QCoreApplication::processEvents();
}

void HtmlWizardDriver::prepareNewFile(const std::string& target, bool table) {
    showAnew();
    m_wizard->RadioButton1->click();
    m_wizard->Edit1->setText(platform::fileNameToQt(target));
    m_wizard->Button3->click();
    (table ? m_wizard->RadioButton3 : m_wizard->RadioButton4)->click();
    QCoreApplication::processEvents();
}

void HtmlWizardDriver::save() {
    m_wizard->Button2->click();
}

void HtmlWizardDriver::prepareExistingFile() {
    showAnew();
    m_wizard->RadioButton2->click();
    QCoreApplication::processEvents();
}

void HtmlWizardDriver::chooseExistingFile(const std::string& file) {
    platform::fileDialogSeam().queueAnswer(platform::FileDialogAnswer::accept({file}));
    m_wizard->SpeedButton2->click();
}

} // namespace bench
