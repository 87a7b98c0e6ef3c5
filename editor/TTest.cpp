#include "TTest.h"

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

TTest::TTest(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("Test"));
    resize(256, 192);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    Image1 = new TImage(this);
    Image1->setGeometry(0, 0, 273, 201);
    Image1->SetPicture(TestArtwork());

    // Made in tab order; their places put "&OK" in the middle.
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setGeometry(96, 152, 65, 25);
    Button2 = new QPushButton(QStringLiteral("&WebSite"), this);
    Button2->setGeometry(16, 152, 73, 25);
    Button3 = new QPushButton(QStringLiteral("&E-Mail"), this);
    Button3->setGeometry(168, 152, 73, 25);

    connect(Button1, &QPushButton::clicked, this, platform::guarded(this, &TTest::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::guarded(this, &TTest::Button2Click));
    connect(Button3, &QPushButton::clicked, this, platform::guarded(this, &TTest::Button3Click));
}

void TTest::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, such as a restore; skipping it keeps the
    // window where it was.
    if (!event->spontaneous()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            // Centres on the whole screen area, panels and taskbars included.
            frame.moveCenter(screen->geometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

void TTest::Button1Click() {
    close();
}

void TTest::Button2Click() {
    platform::shellOpen(this, MakerWebPage);
}

void TTest::Button3Click() {
    platform::shellOpen(this, std::string("mailto:") + MakerEmail);
}

} // namespace editor
