#include "AboutWindow.h"

#include "AboutPlacement.h"
#include "Artwork.h"
#include "Controls.h"
#include "MakerLinks.h"
#include "platform/Application.h"
#include "platform/ShellOpen.h"

#include <QShowEvent>
#include <string>

namespace editor {

namespace {
QFont verdana(int pixels) {
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixels);
    return font;
}

ClickableLabel* makeLabel(QWidget* parent, const QString& text, int left, int top,
                          const QFont& font) {
    auto* label = new ClickableLabel(text, parent);
    label->setFont(font);
    label->adjustSize();
    label->move(left, top);
    return label;
}

void makeLink(ClickableLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
}
} // namespace

// An ordinary window, not a tool window: the window manager keeps a tool window above the main
// window, and the main window must be able to cover this one.
AboutWindow::AboutWindow(const QWidget* mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_mainWindow(mainWindow) {
    // The size the window was designed with; fitToPicture() replaces it by the picture's.
    resize(321, 232);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(verdana(9));

    // Each control made later lies above the earlier ones.
    m_picture = new ClickablePicture(this);
    m_picture->setPicture(aboutPicture());
    m_picture->setGeometry(0, 0, m_picture->picture().width(), m_picture->picture().height());

    m_icon = new ClickablePicture(this);
    m_icon->setPicture(audioIcon());
    m_icon->setGeometry(24, 96, 33, 33);

    m_descriptionLabel = makeLabel(this, QStringLiteral("The easiest way to edit playlist files."),
                                   64, 104, verdana(11));
    m_smallPrintLabel = makeLabel(
        this, QStringLiteral("Copyright (C) Wendrel. All rights reserved."), 40, 208, font());
    m_webPageLink = makeLabel(this, QString::fromLatin1(kMakerWebPage), 152, 136, verdana(11));
    m_emailLink = makeLabel(this, QString::fromLatin1(kMakerEmail), 176, 152, verdana(11));
    m_feedbackLink = makeLabel(this, QStringLiteral("Tell us what you think of this program"), 0,
                               168, verdana(11));
    m_feedbackLink->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_feedbackLink->move(289 - m_feedbackLink->width(), 168);
    for (ClickableLabel* link : {m_webPageLink, m_emailLink, m_feedbackLink})
        makeLink(link);

    connect(m_picture, &ClickablePicture::clicked, this,
            platform::guarded(this, &AboutWindow::onPictureClicked));
    connect(m_webPageLink, &ClickableLabel::clicked, this,
            platform::guarded(this, &AboutWindow::onWebPage));
    connect(m_emailLink, &ClickableLabel::clicked, this,
            platform::guarded(this, &AboutWindow::onEmail));
    connect(m_feedbackLink, &ClickableLabel::clicked, this,
            platform::guarded(this, &AboutWindow::onFeedback));

    fitToPicture();
}

void AboutWindow::fitToPicture() {
    // No frame: the outer size is the client size.
    resize(width(), m_picture->height());
    resize(m_picture->width(), height());
}

void AboutWindow::showEvent(QShowEvent* event) {
    // Runs before the window is mapped; a spontaneous show (the window system restoring it) is
    // no show request.
    if (!event->spontaneous())
        placeOverMainWindow();
    QWidget::showEvent(event);
}

void AboutWindow::placeOverMainWindow() {
    const QRect main = m_mainWindow->frameGeometry();
    const QRect own = frameGeometry();
    const ScreenPoint place = aboutPlacement({main.left(), main.top(), main.width(), main.height()},
                                             own.width(), own.height());
    move(place.left, place.top);
}

void AboutWindow::onPictureClicked() {
    close();
}

void AboutWindow::onWebPage() {
    platform::shellOpen(this, kMakerWebPage);
}

void AboutWindow::onEmail() {
    platform::shellOpen(this, std::string("mailto:") + kMakerEmail);
}

void AboutWindow::onFeedback() {
    platform::shellOpen(this, kMakerFeedbackPage);
}

} // namespace editor
