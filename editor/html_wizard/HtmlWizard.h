#pragma once

#include "HtmlBuffer.h"
#include "platform/StringList.h"

#include <QDialog>
#include <string>

class QFrame;
class QPushButton;

namespace html_wizard {

class LayoutPage;
class TargetPage;

// What the program that creates the wizard hands it.
struct WizardSetup {
    std::string settingsFile; // config.ini: the key "HTML" of section "Dialogs" is the wizard's
    std::string makerEmail;   // the address that "Something is missing here?" mails
};

// The HTML export wizard: page 1 chooses the target file, page 2 the layout, and "&Save" writes
// the page. It lives for the whole run, hidden while not in use. It reads the main window's
// playlist, never writes it.
class HtmlWizard : public QDialog {
    Q_OBJECT
public:
    // Reads its key of `setup.settingsFile`.
    HtmlWizard(const platform::StringList& playlist, WizardSetup setup, QWidget* parent = nullptr);

    const WizardSetup& setup() const { return m_setup; }
    // 0 while the target page is shown, 1 while the layout page is.
    int currentPage() const { return m_currentPage; }
    TargetPage& targetPage() const { return *m_targetPage; }
    LayoutPage& layoutPage() const { return *m_layoutPage; }
    QPushButton* exitButton() const { return m_exitButton; }
    QPushButton* backButton() const { return m_backButton; }
    QPushButton* nextButton() const { return m_nextButton; }
    QPushButton* saveButton() const { return m_saveButton; }
    // The output's lines: filled only while "&Save" runs (a large page a piece at a time).
    const HtmlBuffer& htmlBuffer() const { return m_htmlBuffer; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onExit();
    void onBack();
    void onNext();
    void onSave();
    void onMailLink();
    // The page shown, and the buttons it enables.
    void showPage(int page);
    void orderTabs();

    const platform::StringList& m_playlist;
    const WizardSetup m_setup;
    TargetPage* m_targetPage;
    LayoutPage* m_layoutPage;
    QPushButton* m_exitButton;
    QPushButton* m_backButton;
    QPushButton* m_nextButton;
    QPushButton* m_saveButton;
    int m_currentPage = 0;
    HtmlBuffer m_htmlBuffer;
    bool m_placed = false;
    bool m_programEnding = false;
};

} // namespace html_wizard
