#include "TForm3.h"

#include "AboutPlacement.h"
#include "Artwork.h"
#include "Controls.h"
#include "MakerLinks.h"
#include "TForm1.h"
#include "platform/Application.h"
#include "platform/ShellOpen.h"

#include <QShowEvent>
#include <string>

namespace editor {

namespace {
QFont Verdana(int pixels) {
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixels);
    return font;
}

TLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, const QFont& font) {
    auto* label = new TLabel(text, parent);
    label->setFont(font);
    label->adjustSize();
    label->move(left, top);
    return label;
}

void MakeLink(TLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
}
} // namespace

// An ordinary window, not a tool window: the window manager keeps a tool window above the main
// window, and the main window must be able to cover this one.
TForm3::TForm3(TForm1* form1, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), Form1(form1) {
    // The size the window was designed with; FormCreate replaces it by the picture's.
    resize(321, 232);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(Verdana(9));

    // Each control made later lies above the earlier ones.
    Image1 = new TImage(this);
    Image1->SetPicture(AboutPicture());
    Image1->setGeometry(0, 0, Image1->Picture().width(), Image1->Picture().height());

    Image2 = new TImage(this);
    Image2->SetPicture(AudioIcon());
    Image2->setGeometry(24, 96, 33, 33);

    Label1 = MakeLabel(this, QStringLiteral("The easiest way to edit playlist files."), 64, 104,
                       Verdana(11));
    Label2 = MakeLabel(this, QStringLiteral("Copyright (C) Wendrel. All rights reserved."), 40, 208,
                       font());
    Label3 = MakeLabel(this, QString::fromLatin1(MakerWebPage), 152, 136, Verdana(11));
    Label4 = MakeLabel(this, QString::fromLatin1(MakerEmail), 176, 152, Verdana(11));
    Label5 = MakeLabel(this, QStringLiteral("Tell us what you think of this program"), 0, 168,
                       Verdana(11));
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label5->move(289 - Label5->width(), 168);
    for (TLabel* link : {Label3, Label4, Label5})
        MakeLink(link);

    connect(Image1, &TImage::clicked, this, platform::guarded(this, &TForm3::Image1Click));
    connect(Label3, &TLabel::clicked, this, platform::guarded(this, &TForm3::Label3Click));
    connect(Label4, &TLabel::clicked, this, platform::guarded(this, &TForm3::Label4Click));
    connect(Label5, &TLabel::clicked, this, platform::guarded(this, &TForm3::Label5Click));

    FormCreate();
}

void TForm3::FormCreate() {
    // No frame: the outer size is the client size.
    resize(width(), Image1->height());
    resize(Image1->width(), height());
}

void TForm3::showEvent(QShowEvent* event) {
    // Runs before the window is mapped; a spontaneous show (the window system restoring it) is
    // no show request.
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TForm3::FormShow() {
    const QRect main = Form1->frameGeometry();
    const QRect own = frameGeometry();
    const ScreenPoint place = AboutPlacement({main.left(), main.top(), main.width(), main.height()},
                                             own.width(), own.height());
    move(place.left, place.top);
}

void TForm3::Image1Click() {
    close();
}

void TForm3::Label3Click() {
    platform::shellOpen(this, MakerWebPage);
}

void TForm3::Label4Click() {
    platform::shellOpen(this, std::string("mailto:") + MakerEmail);
}

void TForm3::Label5Click() {
    platform::shellOpen(this, MakerFeedbackPage);
}

} // namespace editor
