/*
 * Builds the uninstall form and drives it from two buttons and a timer. The constructor makes the
 * controls and then has the four target paths worked out, which the main button's handler later
 * checks and deletes. That handler starts the timed display before it removes the registry entries
 * and files. The gauge counts timer ticks, not removal steps. When it reaches 100, the main button
 * gets a new caption, and that caption decides what its next click does.
 */
#include "Unit1.h"

#include "ExtractFolder.h"
#include "Files.h"
#include "ShellFolders.h"
#include "platform/AnimationClip.h"
#include "platform/Application.h"
#include "platform/JpegImage.h"
#include "platform/MessageBox.h"
#include "platform/ProgressGauge.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

// A resource file in a static library needs its initialiser called by name.
static void InitUninstallResources() {
    Q_INIT_RESOURCE(uninstall);
}

namespace uninstall {

namespace {

const char* const kUninstallEntry =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvane 1.5";
// Must match the number of numbered pictures in the resources; at 67 ms a frame, one pass of 24
// takes about 1.6 seconds.
constexpr int kClipFrames = 24;
constexpr int kClipFrameMs = 67;

// The text is read as Latin-1, so a UTF-8 literal with other than ASCII characters would show
// wrongly. The parent owns the label.
QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top, int width, int height) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setGeometry(left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QFrame* MakeBevelLine(QWidget* parent, int left, int top, int width) {
    auto* bevel = new QFrame(parent);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(left, top, width, 2);
    return bevel;
}

// Numbers are padded to two digits, so the list runs from 01.png to 24.png.
QStringList DeleteFileClip() {
    QStringList frames;
    for (int i = 1; i <= kClipFrames; ++i)
        frames << QStringLiteral(":/uninstall/deletefile/%1.png").arg(i, 2, 10, QLatin1Char('0'));
    return frames;
}

} // namespace

// Every control is created with the form as its parent, so Qt deletes them with it and the members
// are plain pointers.
TForm1::TForm1(std::string programPath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      programPath_(std::move(programPath)) {
    // Has to come before the side picture and the clip frames are loaded, since both are read from
    // ":/uninstall/".
    InitUninstallResources();
    setWindowTitle(QStringLiteral("Uninstall Morvane 1.6"));
    setFixedSize(503, 319);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(11); // 8 point at 96 dots an inch
    setFont(verdana);

    // Created in tab order: Button1 comes first and has the focus at start.
    Button1 = new QPushButton(QStringLiteral("&Uninstall"), this);
    Button1->setGeometry(424, 288, 73, 25);
    Button2 = new QPushButton(QStringLiteral("&Exit"), this);
    Button2->setGeometry(8, 288, 73, 25);

    Image1 = new QLabel(this);
    const QPixmap picture =
        QPixmap::fromImage(platform::loadJpeg(QStringLiteral(":/uninstall/Side.jpg")));
    Image1->setPixmap(picture);
    // The label takes its size from the picture, so a replacement of other dimensions changes the
    // layout.
    Image1->setGeometry(8, 8, picture.width(), picture.height());

    Label1 = MakeLabel(this,
                       "This will uninstall Morvane 1.6. After the Uninstallation you will not be "
                       "able to use Morvane 1.6.",
                       208, 16, 234, 39);
    Label1->setWordWrap(true);
    Bevel2 = MakeBevelLine(this, 192, 72, 305);
    Label2 = MakeLabel(this, "Click on Uninstall to uninstall Morvane 1.6", 224, 88, 237, 13);

    Animate1 = new platform::AnimationClip(this);
    Animate1->setGeometry(192, 16, 304, 60);
    Animate1->setClip(DeleteFileClip(), kClipFrameMs);
    Animate1->hide();

    Label3 = MakeLabel(this, "Removing Files...", 296, 112, 98, 13);
    Label3->hide();

    Gauge1 = new platform::ProgressGauge(this);
    Gauge1->setGeometry(200, 136, 297, 25);
    Gauge1->setForeColor(QColor(0, 0, 128));
    Gauge1->setBackColor(Qt::white);
    Gauge1->hide();

    Label4 = MakeLabel(this, "Succesfully Uninstalled!", 280, 192, 134, 13);
    Label4->hide();
    Bevel1 = MakeBevelLine(this, 8, 272, 489);

    // Must exist before FormCreate runs at the end of the constructor, which calls it for the
    // shortcut folders.
    ShellFolders1 = new TShellFolders(this);
    ShellFolders1->setGeometry(456, 248, 9, 9);

    Timer1 = new QTimer(this);
    // One tick adds one to the gauge, so 100 steps take at least about a second.
    Timer1->setInterval(10);
    Timer1->setTimerType(Qt::PreciseTimer);

    // Enter presses the focused button, as it does in every window of the system;
    // Qt does so on its own only inside a QDialog.
    Button1->setAutoDefault(true);
    Button2->setAutoDefault(true);
    connect(Button1, &QPushButton::clicked, this, platform::guarded(this, &TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::guarded(this, &TForm1::Button2Click));
    connect(Timer1, &QTimer::timeout, this, platform::guarded(this, &TForm1::Timer1Timer));
    Button1->setFocus();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // A failure here is reported; the window still opens.
    platform::Application::guard([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

// Fills the paths in order, so a folder lookup that throws leaves the later ones empty. A program
// at "/apps/m/un.exe" gives "/apps/m/Morvane.exe" and "/apps/m/setup.log"; the shortcuts depend on
// the registry instead.
void TForm1::FormCreate() {
    const std::string installFolder = ExtractFolder(programPath_);
    Memo1 = installFolder + "Morvane.exe";
    Memo2 = installFolder + "setup.log";
    Memo3 = ShellFolders1->GetDesktopFolder() + "Morvane.lnk";
    Memo4 = ShellFolders1->GetProgramsFolder() + "Wendrel/Morvane.lnk";
}

// The caption is the state: any text other than "&Uninstall" makes the click close the form. A
// change to the caption in the constructor must be made here too.
void TForm1::Button1Click() {
    if (Button1->text() != QLatin1String("&Uninstall")) {
        close();
        return;
    }
    // Checked before anything is changed, so a form started from the wrong folder removes nothing.
    // The shortcuts are not required, as the user may have deleted them.
    if (!FileExists(Memo1) || !FileExists(Memo2)) {
        platform::MessageBox::show(this, "Can't find a file", "Error", platform::MsgIcon::Stop,
                                   platform::MsgButtons::Ok);
        close();
        return;
    }

    // Both buttons are off while the display runs, so a second removal cannot be started. Only
    // Button1 is enabled again at the end.
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    Label1->hide();
    Label2->hide();
    Bevel2->hide();
    Label3->show();
    Animate1->show();
    Animate1->play(1, kClipFrames, kClipFrames);
    Gauge1->show();
    Timer1->start();
    if (!Timer1->isActive())
        throw platform::Exception("Not enough timers available");

    // Nothing below is checked or reported: each step runs whatever became of the one before.
    RegIni = std::make_unique<platform::Registry>();
    RegIni->setRootKey(platform::RootKey::LocalMachine);
    // The key is opened and closed afresh for each value; passing false means a missing key is not
    // created just to delete from it.
    for (const char* value : {"DisplayName", "UninstallString"}) {
        if (RegIni->openKey(kUninstallEntry, false))
            RegIni->deleteValue(value);
        RegIni->closeKey();
    }

    RegIni->setRootKey(platform::RootKey::ClassesRoot);
    std::string playlistClass;
    if (RegIni->openKey(".m3u", false))
        playlistClass = RegIni->readString(""); // a value of another type ends the run here

    // The keys are deleted through a second registry object, apart from RegIni, which was last
    // used to open ".m3u".
    platform::Registry registry;
    registry.setRootKey(platform::RootKey::LocalMachine);
    registry.deleteKey(kUninstallEntry);
    registry.setRootKey(platform::RootKey::ClassesRoot);
    // A class named "Some.List" gives "Some.List\shell\edit\". With no class the path would begin
    // at "\shell", so nothing is deleted.
    if (!playlistClass.empty())
        registry.deleteKey(playlistClass + "\\shell\\edit\\");

    DeleteFile(Memo1);
    DeleteFile(Memo2);
    DeleteFile(Memo3);
    DeleteFile(Memo4);
}

void TForm1::Button2Click() {
    close();
}

// Advances the display by one step; the removal itself is done in Button1Click.
void TForm1::Timer1Timer() {
    Gauge1->addProgress(1);
    // Equality is enough because the gauge moves by one a tick and so lands on 75 and 100. A
    // larger step could jump over 100 and leave the timer running and Button1 disabled.
    if (Gauge1->value() == 75)
        Label3->setText(QStringLiteral("Removing Data..."));
    if (Gauge1->value() != 100)
        return;
    // Stopped first, so the closing steps run once and the label is not shifted again.
    Timer1->stop();
    Label4->show();
    // Moves the shorter word from x 296 to 311, nearer the middle of the gauge.
    Label3->move(Label3->x() + 15, Label3->y());
    Label3->setText(QStringLiteral("Terminated"));
    Animate1->stop();
    // From here on, Button1Click takes its closing branch.
    Button1->setText(QStringLiteral("&Finish"));
    Button1->setEnabled(true);
    // Disabling the button took the focus from it, and no other control could take it.
    if (!isAncestorOf(QApplication::focusWidget()))
        Button1->setFocus();
}

} // namespace uninstall
