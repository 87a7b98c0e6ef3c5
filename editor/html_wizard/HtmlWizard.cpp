#include "HtmlWizard.h"

#include "FileTextEdit.h"
#include "HtmlPage.h"
#include "HtmlTarget.h"
#include "LayoutPage.h"
#include "TargetPage.h"
#include "WizardControls.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "platform/ShellOpen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>
#include <algorithm>

// Resources of a static library are linked in only when asked for by name.
static void initWizardResources() {
    Q_INIT_RESOURCE(html_wizard);
}

namespace html_wizard {

namespace {

// Notes the application's request to quit, which closes every window that is still shown.
class QuitWatch : public QObject {
public:
    QuitWatch(bool& quitting, QObject* parent) : QObject(parent), m_quitting(quitting) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            m_quitting = true;
        return false;
    }

private:
    bool& m_quitting;
};

QPushButton* button(QWidget* parent, const char* caption, int left) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setGeometry(left, 304, 75, 25);
    return b;
}

} // namespace

HtmlWizard::HtmlWizard(const platform::StringList& playlist, WizardSetup setup, QWidget* parent)
    : QDialog(parent), m_playlist(playlist), m_setup(std::move(setup)) {
    initWizardResources();
    setWindowTitle(QStringLiteral("HTML Wizard"));
    // A dialog frame with a bare title bar: the user leaves with "&Exit" or by saving.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(471, 334);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(9);
    setFont(font);

    m_targetPage = new TargetPage(this);
    m_layoutPage = new LayoutPage(this);
    m_layoutPage->hide();
    auto* bevel = new QFrame(this);
    bevel->setGeometry(3, 296, 465, 2);
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    m_exitButton = button(this, "&Exit", 8);
    m_backButton = button(this, "&Back", 216);
    m_backButton->setEnabled(false);
    m_nextButton = button(this, "&Next", 296);
    m_nextButton->setDefault(true);
    m_saveButton = button(this, "&Save", 392);
    m_saveButton->setEnabled(false);
    orderTabs();

    connect(m_exitButton, &QPushButton::clicked, this,
            platform::guarded(this, &HtmlWizard::onExit));
    connect(m_saveButton, &QPushButton::clicked, this,
            platform::guarded(this, &HtmlWizard::onSave));
    connect(m_nextButton, &QPushButton::clicked, this,
            platform::guarded(this, &HtmlWizard::onNext));
    connect(m_backButton, &QPushButton::clicked, this,
            platform::guarded(this, &HtmlWizard::onBack));
    connect(m_layoutPage, &LayoutPage::linkClicked, this,
            platform::guarded(this, &HtmlWizard::onMailLink));

    // Closing the main window ends the program: the wizard neither keeps it running nor runs
    // its close handling then.
    setAttribute(Qt::WA_QuitOnClose, false);
    QCoreApplication::instance()->installEventFilter(new QuitWatch(m_programEnding, this));

    m_targetPage->setHtmlDir(
        platform::IniFile(m_setup.settingsFile).readString("Dialogs", "HTML", ""));
}

// Page 1, the buttons below the pages, then page 2.
void HtmlWizard::orderTabs() {
    const TargetPage& target = *m_targetPage;
    const LayoutPage& layout = *m_layoutPage;
    QWidget* const order[] = {target.newFileRadio(),
                              target.newFileNameEdit(),
                              target.existingFileRadio(),
                              target.existingFileNameEdit(),
                              target.existingTextEdit(),
                              m_exitButton,
                              m_saveButton,
                              m_nextButton,
                              m_backButton,
                              layout.tableRadio(),
                              layout.tableNameEdit(),
                              layout.borderMemo(),
                              layout.cellPaddingMemo(),
                              layout.cellSpacingMemo(),
                              layout.textRadio()};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void HtmlWizard::showPage(int page) {
    QWidget* const leaving = page == 0 ? static_cast<QWidget*>(m_layoutPage) : m_targetPage;
    // A page that is hidden with the focus in it would hand the focus on to the next control in
    // tab order, "&Exit", and the next Enter would leave the wizard: the window keeps it instead.
    if (leaving->isAncestorOf(QApplication::focusWidget()))
        setFocus();
    m_currentPage = page;
    m_targetPage->setVisible(page == 0);
    m_layoutPage->setVisible(page == 1);
    m_nextButton->setEnabled(page == 0);
    m_backButton->setEnabled(page == 1);
    m_saveButton->setEnabled(page == 1);
}

void HtmlWizard::onNext() {
    if (const auto message =
            missingTargetMessage(m_targetPage->mode(), m_targetPage->targetName())) {
        showMessage(this, *message);
        return;
    }
    if (m_currentPage != 0)
        return;
    showPage(1);
    if (m_targetPage->mode() == HtmlFileMode::ExistingFile)
        m_targetPage->takeCaretLine();
}

void HtmlWizard::onBack() {
    if (m_currentPage != 1)
        return;
    showPage(0);
}

void HtmlWizard::onExit() {
    close();
}

void HtmlWizard::onMailLink() {
    platform::shellOpen(this, "mailto:" + m_setup.makerEmail);
}

// Writes the playlist page into the target and closes the wizard, whose close handling then
// stores the browse folder.
void HtmlWizard::onSave() {
    const HtmlFileMode mode = m_targetPage->mode();
    const HtmlTableSettings table = m_layoutPage->tableSettings();
    const platform::StringList existing =
        mode == HtmlFileMode::NewFile ? platform::StringList() : m_targetPage->existingLines();
    const HtmlPageSource source{
        .mode = mode,
        .layout = m_layoutPage->layout(),
        .table = table,
        .font = m_layoutPage->fontSettings(),
        .existingLines = existing,
        .caretLine = static_cast<std::size_t>(std::max(m_targetPage->caretLine(), 0)),
        .playlist = m_playlist};
    // A failed write throws past close(): the wizard stays on page 2 as it was.
    saveHtmlPage(source, m_targetPage->targetName(), m_htmlBuffer);
    close();
}

// Each showing starts on page 1 in new-file mode; page 2 and the folder stay as they were.
void HtmlWizard::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        platform::Application::guard([&] {
            m_targetPage->enterNewFileMode();
            showPage(0);
        });
        if (!m_placed) {
            m_placed = true;
            if (const QScreen* screen = this->screen()) {
                const QSize outer = frameGeometry().size();
                const QRect area = screen->geometry();
                move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                     area.top() + std::max(0, (area.height() - outer.height()) / 2));
            }
        }
    }
    QDialog::showEvent(event);
}

// Every close stores the folder; a failure to store it keeps the wizard shown.
void HtmlWizard::closeEvent(QCloseEvent* event) {
    if (m_programEnding) {
        event->accept();
        return;
    }
    event->ignore();
    platform::Application::guard([&] {
        platform::IniFile(m_setup.settingsFile)
            .writeString("Dialogs", "HTML", m_targetPage->htmlDir());
        event->accept();
    });
}

void HtmlWizard::keyPressEvent(QKeyEvent* event) {
    // No cancel button: Escape does not leave the wizard.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace html_wizard
