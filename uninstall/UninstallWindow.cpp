#include "UninstallWindow.h"

#include "FileRules.h"
#include "UninstallRun.h"
#include "platform/AnimationClip.h"
#include "platform/Application.h"
#include "platform/JpegImage.h"
#include "platform/MessageBox.h"
#include "platform/ProgressGauge.h"
#include "platform/ScopeExit.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

// A resource file in a static library needs its initialiser called by name.
static void initUninstallResources() {
    Q_INIT_RESOURCE(uninstall);
}

namespace uninstall {

namespace {

constexpr int kClipFrames = 24;
constexpr int kClipFrameMs = 67;

template <typename Control> Control* named(Control* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

QLabel* makeLabel(QWidget* parent, const char* name, const char* text, int left, int top, int width,
                  int height) {
    auto* label = named(new QLabel(QString::fromLatin1(text), parent), name);
    label->setGeometry(left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QFrame* makeBevelLine(QWidget* parent, const char* name, int left, int top, int width) {
    auto* bevel = named(new QFrame(parent), name);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(left, top, width, 2);
    return bevel;
}

QStringList deleteFileClip() {
    QStringList frames;
    for (int i = 1; i <= kClipFrames; ++i)
        frames << QStringLiteral(":/uninstall/deletefile/%1.png").arg(i, 2, 10, QLatin1Char('0'));
    return frames;
}

} // namespace

UninstallWindow::UninstallWindow(std::string programPath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_programPath(std::move(programPath)) {
    initUninstallResources();
    setWindowTitle(QStringLiteral("Uninstall Morvane 1.6"));
    setFixedSize(503, 319);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(11); // 8 point at 96 dots an inch
    setFont(verdana);

    buildControls();

    // Enter presses the focused button, as it does in every window of the system;
    // Qt does so on its own only inside a QDialog.
    m_uninstallButton->setAutoDefault(true);
    m_exitButton->setAutoDefault(true);
    connect(m_uninstallButton, &QPushButton::clicked, this,
            platform::guarded(this, &UninstallWindow::onUninstall));
    connect(m_exitButton, &QPushButton::clicked, this,
            platform::guarded(this, &UninstallWindow::onExit));
    connect(m_progressTimer, &QTimer::timeout, this,
            platform::guarded(this, &UninstallWindow::onTick));
    m_uninstallButton->setFocus();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // While another program holds the registry, the window is on screen and keeps painting
    // until the store gives up waiting for it; what the user clicks meanwhile is not taken, so
    // no command starts on paths not yet known.
    m_registry.setLockWait({.betweenTries = [this] {
        if (!isVisible())
            show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }});

    // A failure here is reported; the window still opens.
    platform::Application::guard(
        [this] { locateInstallation(m_programPath, m_registry, m_paths); });
}

UninstallWindow::~UninstallWindow() = default;

void UninstallWindow::buildControls() {
    // Created in tab order: the uninstall button comes first and has the focus at start.
    m_uninstallButton =
        named(new QPushButton(QStringLiteral("&Uninstall"), this), "uninstallButton");
    m_uninstallButton->setGeometry(424, 288, 73, 25);
    m_exitButton = named(new QPushButton(QStringLiteral("&Exit"), this), "exitButton");
    m_exitButton->setGeometry(8, 288, 73, 25);

    m_sidePicture = named(new QLabel(this), "sidePicture");
    const QPixmap picture =
        QPixmap::fromImage(platform::loadJpeg(QStringLiteral(":/uninstall/Side.jpg")));
    m_sidePicture->setPixmap(picture);
    m_sidePicture->setGeometry(8, 8, picture.width(), picture.height());

    m_warningLabel = makeLabel(this, "warningLabel",
                               "This will uninstall Morvane 1.6. After the Uninstallation you "
                               "will not be able to use Morvane 1.6.",
                               208, 16, 234, 39);
    m_warningLabel->setWordWrap(true);
    m_warningLine = makeBevelLine(this, "warningLine", 192, 72, 305);
    m_instructionLabel = makeLabel(this, "instructionLabel",
                                   "Click on Uninstall to uninstall Morvane 1.6", 224, 88, 237, 13);

    m_deleteClip = named(new platform::AnimationClip(this), "deleteClip");
    m_deleteClip->setGeometry(192, 16, 304, 60);
    m_deleteClip->setClip(deleteFileClip(), kClipFrameMs);
    m_deleteClip->hide();

    m_statusLabel = makeLabel(this, "statusLabel", "Removing Files...", 296, 112, 98, 13);
    m_statusLabel->hide();

    m_progressGauge = named(new platform::ProgressGauge(this), "progressGauge");
    m_progressGauge->setGeometry(200, 136, 297, 25);
    m_progressGauge->setForeColor(QColor(0, 0, 128));
    m_progressGauge->setBackColor(Qt::white);
    m_progressGauge->hide();

    m_successLabel = makeLabel(this, "successLabel", "Succesfully Uninstalled!", 280, 192, 134, 13);
    m_successLabel->hide();
    m_buttonLine = makeBevelLine(this, "buttonLine", 8, 272, 489);

    // The place the folder lookup has in the window's design: it paints nothing and takes no
    // input.
    m_folderLookupPlaceholder = named(new QWidget(this), "folderLookupPlaceholder");
    m_folderLookupPlaceholder->setGeometry(456, 248, 9, 9);
    m_folderLookupPlaceholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_folderLookupPlaceholder->setFocusPolicy(Qt::NoFocus);

    m_progressTimer = named(new QTimer(this), "progressTimer");
    m_progressTimer->setInterval(10);
    m_progressTimer->setTimerType(Qt::PreciseTimer);
}

void UninstallWindow::onUninstall() {
    if (m_uninstallButton->text() != QLatin1String("&Uninstall")) {
        close();
        return;
    }
    if (!fileExists(m_paths.programFile) || !fileExists(m_paths.setupLog)) {
        platform::MessageBox::show(this, "Can't find a file", "Error", platform::MsgIcon::Stop,
                                   platform::MsgButtons::Ok);
        close();
        return;
    }

    startDisplay();
    UninstallOutcome outcome;
    {
        m_removing = true;
        const platform::ScopeExit removed([this] { m_removing = false; });
        outcome = runUninstall(m_paths, m_registry);
    }
    m_removalCompleted = outcome.completed();
    if (!outcome.completed())
        std::rethrow_exception(outcome.failure);
}

void UninstallWindow::startDisplay() {
    m_uninstallButton->setEnabled(false);
    m_exitButton->setEnabled(false);
    m_warningLabel->hide();
    m_instructionLabel->hide();
    m_warningLine->hide();
    m_statusLabel->show();
    m_deleteClip->show();
    m_deleteClip->play(1, kClipFrames, kClipFrames);
    m_progressGauge->show();
    m_progressTimer->start();
    if (!m_progressTimer->isActive())
        throw platform::Exception("Not enough timers available");
}

void UninstallWindow::onExit() {
    close();
}

void UninstallWindow::onTick() {
    // The display follows the removal: ticks that come while it waits for the registry lock
    // are not counted.
    if (m_removing)
        return;
    m_progressGauge->addProgress(1);
    if (m_progressGauge->value() == 75)
        m_statusLabel->setText(QStringLiteral("Removing Data..."));
    if (m_progressGauge->value() != 100)
        return;
    m_progressTimer->stop();
    // A run that a failure ended early was reported; it did not succeed.
    if (m_removalCompleted)
        m_successLabel->show();
    m_statusLabel->move(m_statusLabel->x() + 15, m_statusLabel->y());
    m_statusLabel->setText(QStringLiteral("Terminated"));
    m_deleteClip->stop();
    m_uninstallButton->setText(QStringLiteral("&Finish"));
    m_uninstallButton->setEnabled(true);
    // Disabling the button took the focus from it, and no other control could take it.
    if (!isAncestorOf(QApplication::focusWidget()))
        m_uninstallButton->setFocus();
}

} // namespace uninstall
