/*
 * Builds a small frameless window: a picture behind three buttons, laid out at fixed positions by
 * the constructor. Each click goes through platform::guarded to a handler, which closes the window
 * or passes a web page or mail address to platform::shellOpen. When the program shows the window,
 * it is first centred on the primary screen.
 */
#include "TestWindow.h"

#include "Artwork.h"
#include "Controls.h"
#include "MakerLinks.h"
#include "platform/Application.h"
#include "platform/ShellOpen.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <string>

namespace editor {

TestWindow::TestWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("Test"));
    resize(256, 192);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    m_artwork = new ClickablePicture(this);
    // Larger than the 256 by 192 window, so the right 17 and bottom 9 pixels are cut off. Created
    // before the buttons, it stays beneath them.
    m_artwork->setGeometry(0, 0, 273, 201);
    m_artwork->setPicture(testArtwork());

    // Made in tab order; their places put "&OK" in the middle.
    m_okButton = new QPushButton(QStringLiteral("&OK"), this);
    m_okButton->setGeometry(96, 152, 65, 25);
    m_webSiteButton = new QPushButton(QStringLiteral("&WebSite"), this);
    m_webSiteButton->setGeometry(16, 152, 73, 25);
    m_emailButton = new QPushButton(QStringLiteral("&E-Mail"), this);
    m_emailButton->setGeometry(168, 152, 73, 25);

    connect(m_okButton, &QPushButton::clicked, this, platform::guarded(this, &TestWindow::onOk));
    connect(m_webSiteButton, &QPushButton::clicked, this,
            platform::guarded(this, &TestWindow::onWebSite));
    connect(m_emailButton, &QPushButton::clicked, this,
            platform::guarded(this, &TestWindow::onEmail));
}

void TestWindow::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, as on restoring a minimised window; the
    // position is then left alone.
    if (!event->spontaneous()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            // On a 1920 by 1080 screen at the origin, a 256 by 192 frame lands at 832, 444.
            frame.moveCenter(screen->geometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

void TestWindow::onOk() {
    close();
}

void TestWindow::onWebSite() {
    platform::shellOpen(this, kMakerWebPage);
}

void TestWindow::onEmail() {
    platform::shellOpen(this, std::string("mailto:") + kMakerEmail);
}

} // namespace editor
