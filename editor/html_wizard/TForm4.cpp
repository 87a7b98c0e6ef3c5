/*
 * Runs a two-page dialog that picks an HTML file and layout settings, then has the playlist
 * written into that file. Construction builds and wires the controls and ends in FormCreate; each
 * showing by the program runs FormShow, which goes back to page 1. Button3Click checks the target
 * and notes the caret line, and Button2Click gathers the choices, passes them to SaveHtmlPage and
 * closes. Much of the state lives in the widgets: radio buttons hold the modes, and some label
 * captions hold values that TableSettings and FontSettings read back.
 */
#include "TForm4.h"

#include "editor/ConfigFile.h"
#include "editor/MakerLinks.h"
#include "platform/Application.h"
#include "platform/FileBytes.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/PathName.h"
#include "platform/RunningProgram.h"
#include "platform/ShellOpen.h"
#include "platform/Text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <limits>

// Resources of a static library are linked in only when asked for by name.
static void initWizardResources() {
    // The macro declares a function of the global namespace, so this helper has to stay outside
    // html_wizard; inside it the reference would not link.
    Q_INIT_RESOURCE(html_wizard);
}

namespace html_wizard {

namespace {
const char* const Caption = "Morvane 1.6";

// The main window's settings file: both windows keep their keys in the same one.
std::string defaultConfigPath() {
    return editor::configFileFor(platform::runningProgramPath());
}

QLabel* label(QWidget* parent, const char* caption, int left, int top) {
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    l->move(left, top);
    l->adjustSize();
    return l;
}

// No layout manages the labels, so the size has to follow each new caption, or a longer text would
// be cut off.
void setCaption(QLabel* l, const std::string& caption) {
    l->setText(platform::toQt(caption));
    l->adjustSize();
}

QToolButton* speedButton(QWidget* parent, const QRect& place, const char* picture, int size) {
    auto* b = new QToolButton(parent);
    b->setGeometry(place);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus); // mouse only, as the class library's speed buttons
    b->setIcon(QIcon(QString::fromLatin1(picture)));
    b->setIconSize(QSize(size, size));
    return b;
}

// A raised line outside and a sunken one a pixel further in give the double bevel: a panel of 361
// by 121 gets an inner frame of 359 by 119 at (1, 1).
QFrame* panel(QWidget* parent, const QRect& place, bool bevelled) {
    auto* p = new QFrame(parent);
    p->setGeometry(place);
    if (bevelled) {
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setLineWidth(1);
        auto* inner = new QFrame(p);
        inner->setGeometry(1, 1, place.width() - 2, place.height() - 2);
        inner->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The inner frame is decoration over nearly the whole panel, so mouse events pass through
        // it.
        inner->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return p;
}

// Nothing here restricts the input to digits: the field takes any plain text, and memoValue passes
// it on as typed. Tab moves the focus on instead of entering a character.
QTextEdit* numberMemo(QWidget* parent, const QRect& place) {
    auto* m = new QTextEdit(parent);
    m->setGeometry(place);
    m->setAcceptRichText(false);
    m->setTabChangesFocus(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->document()->setDocumentMargin(1);
    QTextOption option = m->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    m->document()->setDefaultTextOption(option);
    return m;
}

// A memo's value: its lines joined by CR LF, as the user typed them.
std::string memoValue(const QTextEdit* memo) {
    std::string value;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        // The separator goes before each line but the first, so a memo with "1" gives just "1",
        // and one with "1" and "2" gives "1", CR LF, "2" with no break at the end.
        if (b != memo->document()->begin())
            value += "\r\n";
        value += platform::fromQt(b.text());
    }
    return value;
}

std::string captionOf(const QLabel* l) {
    return platform::fromQt(l->text());
}

void showMessage(QWidget* parent, const std::string& text) {
    platform::MessageBox::show(parent, text, Caption, platform::MsgIcon::Exclamation,
                               platform::MsgButtons::Ok);
}

// Notes the application's request to quit, which closes every window that is still shown.
class QuitWatch : public QObject {
public:
    QuitWatch(bool& quitting, QObject* parent) : QObject(parent), quitting_(quitting) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application object sees the events of other objects too, so the receiver
        // is checked along with the type.
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            quitting_ = true;
        // The event is only noted, never consumed, so quitting goes on as usual.
        return false;
    }

private:
    bool& quitting_;
};

bool ask(QWidget* parent, const std::string& text) {
    return platform::MessageBox::show(parent, text, Caption, platform::MsgIcon::Question,
                                      platform::MsgButtons::YesNo,
                                      platform::MsgAnswer::Yes) == platform::MsgAnswer::Yes;
}
} // namespace

TForm4::TForm4(const platform::StringList& playlist, QWidget* parent)
    : TForm4(playlist, defaultConfigPath(), parent) {}

// The playlist is kept as a reference: the list must outlive the dialog, and a save uses what it
// holds at that moment.
TForm4::TForm4(const platform::StringList& playlist, std::string configPath, QWidget* parent)
    : QDialog(parent), Playlist(playlist), configPath_(std::move(configPath)) {
    // Has to come before the pages are built, since the pictures of their speed buttons are among
    // these resources.
    initWizardResources();
    setWindowTitle(QStringLiteral("HTML Wizard"));
    // A dialog frame with a bare title bar: the user leaves with "&Exit" or by saving.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The controls sit at fixed coordinates within this size, so the window must not be resized.
    setFixedSize(471, 334);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(9);
    setFont(font);

    // Both pages take the same rectangle, so only one may be visible at a time; Button3Click and
    // Button4Click swap them.
    Panel1 = panel(this, QRect(0, 0, 471, 289), false);
    Panel2 = panel(this, QRect(0, 0, 471, 289), false);
    Panel2->hide();
    Bevel1 = new QFrame(this);
    Bevel1->setGeometry(3, 296, 465, 2);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    Button1 = new QPushButton(QStringLiteral("&Exit"), this);
    Button1->setGeometry(8, 304, 75, 25);
    Button4 = new QPushButton(QStringLiteral("&Back"), this);
    Button4->setGeometry(216, 304, 75, 25);
    Button4->setEnabled(false);
    Button3 = new QPushButton(QStringLiteral("&Next"), this);
    Button3->setGeometry(296, 304, 75, 25);
    Button3->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Save"), this);
    Button2->setGeometry(392, 304, 75, 25);
    Button2->setEnabled(false);

    // Both calls must come before the tab order and FormCreate below, which use the controls they
    // create.
    BuildPage1();
    BuildPage2();

    // One chain runs from page 1 through the bottom buttons to page 2. Qt passes over hidden
    // controls, so the same chain serves whichever page is shown.
    setTabOrder(RadioButton1, Edit1);
    setTabOrder(Edit1, RadioButton2);
    setTabOrder(RadioButton2, Edit2);
    setTabOrder(Edit2, Memo1);
    setTabOrder(Memo1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, RadioButton3);
    setTabOrder(RadioButton3, Edit3);
    setTabOrder(Edit3, Memo2);
    setTabOrder(Memo2, Memo3);
    setTabOrder(Memo3, Memo4);
    setTabOrder(Memo4, RadioButton4);

    connect(Button1, &QPushButton::clicked, this, platform::guarded(this, &TForm4::Button1Click));
    connect(Button2, &QPushButton::clicked, this, platform::guarded(this, &TForm4::Button2Click));
    connect(Button3, &QPushButton::clicked, this, platform::guarded(this, &TForm4::Button3Click));
    connect(Button4, &QPushButton::clicked, this, platform::guarded(this, &TForm4::Button4Click));

    // Closing the main window ends the program: the wizard neither keeps it running nor runs
    // its close handling then.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The watch is a child of the dialog and is deleted with it; Qt drops a deleted filter by
    // itself. The flag it sets makes closeEvent accept at once, without FormClose.
    QCoreApplication::instance()->installEventFilter(new QuitWatch(programEnding_, this));

    FormCreate();
}

void TForm4::BuildPage1() {
    RadioButton1 = new QRadioButton(QStringLiteral("Create new file:"), Panel1);
    RadioButton1->setGeometry(8, 16, 97, 17);
    // Checked before the signal is connected further down, so RadioButton1Click does not run now,
    // while Edit1 and Memo1 do not exist yet. FormShow sets the matching state later.
    RadioButton1->setChecked(true);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setGeometry(128, 16, 289, 20);
    // Both name fields are read-only, so the user can enter a name only through ChooseTarget,
    // which passes it through HtmlTargetName first.
    Edit1->setReadOnly(true);
    SpeedButton1 = speedButton(Panel1, QRect(424, 8, 41, 35), ":/html_wizard/folder32.png", 32);
    RadioButton2 = new QRadioButton(QStringLiteral("Use an existing file:"), Panel1);
    RadioButton2->setGeometry(8, 56, 113, 17);
    Edit2 = new QLineEdit(Panel1);
    Edit2->setGeometry(128, 56, 289, 20);
    Edit2->setReadOnly(true);
    Edit2->setEnabled(false);
    SpeedButton2 = speedButton(Panel1, QRect(424, 48, 41, 35), ":/html_wizard/folder32.png", 32);
    Label1 = new QLabel(QStringLiteral("Set the caret at the place where the code must be placed:"),
                        Panel1);
    Label1->setGeometry(8, 96, 288, 12);
    Label1->setEnabled(false);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setGeometry(8, 112, 457, 177);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wrapping affects the display only: a long line remains one text block, so SelectionEndLine
    // still counts it as one line.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setTabChangesFocus(true);

    // The handlers run only when a button becomes the selected one.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(SpeedButton1, &QToolButton::clicked, this,
            platform::guarded(this, &TForm4::SpeedButton1Click));
    connect(SpeedButton2, &QToolButton::clicked, this,
            platform::guarded(this, &TForm4::SpeedButton2Click));
}

void TForm4::BuildPage2() {
    RadioButton3 = new QRadioButton(QStringLiteral("Save as table"), Panel2);
    RadioButton3->setGeometry(8, 8, 89, 17);
    RadioButton3->setChecked(true);

    Panel3 = panel(Panel2, QRect(104, 8, 361, 121), true);
    Label2 = label(Panel3, "Table Name:", 8, 8);
    Edit3 = new QLineEdit(Panel3);
    Edit3->setGeometry(88, 8, 265, 20);
    // Without this, Qt would stop the input at its default of 32767 characters.
    Edit3->setMaxLength(std::numeric_limits<int>::max()); // no limit of the wizard's own
    Label3 = label(Panel3, "Border:", 8, 40);
    Memo2 = numberMemo(Panel3, QRect(88, 40, 25, 20));
    Label10 = label(Panel3, "Cell Padding:", 8, 64);
    Memo3 = numberMemo(Panel3, QRect(88, 64, 25, 20));
    Label11 = label(Panel3, "Cell Spacing:", 8, 88);
    Memo4 = numberMemo(Panel3, QRect(88, 88, 25, 20));
    Label4 = label(Panel3, "Bordercolor Dark:", 168, 40);
    // This caption is data as well as display: TableSettings reads the colours back from Label5,
    // Label7 and Label9, so the texts given here are the default colours.
    Label5 = label(Panel3, "#808080", 272, 40);
    SpeedButton3 = speedButton(Panel3, QRect(336, 40, 17, 17), ":/html_wizard/palette16.png", 16);
    Label6 = label(Panel3, "Bordercolor Ligth:", 168, 64);
    Label7 = label(Panel3, "#C0C0C0", 272, 64);
    SpeedButton4 = speedButton(Panel3, QRect(336, 64, 17, 17), ":/html_wizard/palette16.png", 16);
    Label8 = label(Panel3, "Background Color:", 168, 88);
    Label9 = label(Panel3, "#FFFFFF", 272, 88);
    SpeedButton5 = speedButton(Panel3, QRect(336, 88, 17, 17), ":/html_wizard/palette16.png", 16);

    RadioButton4 = new QRadioButton(QStringLiteral("Normal text"), Panel2);
    RadioButton4->setGeometry(8, 32, 81, 17);

    Panel4 = panel(Panel2, QRect(208, 136, 257, 153), true);
    Label12 = label(Panel4, "Font Face:", 8, 8);
    // Must match the initial value of FontFace, which is what FontSettings uses; this label is
    // display only.
    Label15 = label(Panel4, "Verdana", 72, 8);
    Label13 = label(Panel4, "Font Size:", 8, 32);
    // FontSettings reads the size from this caption and the colour from Label17, so both texts are
    // defaults that reach the page.
    Label16 = label(Panel4, "2", 72, 32);
    Label14 = label(Panel4, "Font Color:", 8, 56);
    Label17 = label(Panel4, "#000000", 72, 56);
    Label18 = label(Panel4, "Bold:", 8, 80);
    // "False" here and in the labels for italic, underline and strike-out agrees with the tag
    // strings, which start out empty.
    Label19 = label(Panel4, "False", 72, 80);
    Label20 = label(Panel4, "Italic:", 8, 104);
    Label21 = label(Panel4, "False", 72, 104);
    Label22 = label(Panel4, "Underline:", 8, 128);
    Label23 = label(Panel4, "False", 72, 128);
    Label24 = label(Panel4, "Strike:", 176, 8);
    Label25 = label(Panel4, "False", 216, 8);
    SpeedButton6 =
        speedButton(Panel4, QRect(192, 32, 41, 35), ":/html_wizard/fontfolder32.png", 32);

    Panel5 = panel(Panel2, QRect(8, 136, 193, 153), true);
    Label26 = label(Panel5, "Something is missing here?", 24, 64);
    Label26->setAlignment(Qt::AlignCenter);
    Label26->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter turns a mouse release on it into
    // Label26Click.
    Label26->installEventFilter(this);

    // The filter lets eventFilter replace Shift+Enter in all four memos. Memo1 comes from
    // BuildPage1, which therefore has to run before this method.
    for (QWidget* memo : {static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Memo2),
                          static_cast<QWidget*>(Memo3), static_cast<QWidget*>(Memo4)})
        memo->installEventFilter(this);

    connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton3Click();
    });
    connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton4Click();
    });
    connect(SpeedButton3, &QToolButton::clicked, this,
            platform::guarded(this, &TForm4::SpeedButton3Click));
    connect(SpeedButton4, &QToolButton::clicked, this,
            platform::guarded(this, &TForm4::SpeedButton4Click));
    connect(SpeedButton5, &QToolButton::clicked, this,
            platform::guarded(this, &TForm4::SpeedButton5Click));
    connect(SpeedButton6, &QToolButton::clicked, this,
            platform::guarded(this, &TForm4::SpeedButton6Click));
}

// ---------------------------------------------------------------------------------------------
// The target page.

void TForm4::FormCreate() {
    // The folder is read once per wizard object; FormClose writes it back under the same section
    // and key.
    HtmlDir = platform::IniFile(configPath_).readString("Dialogs", "HTML", "");
    Memo1->clear();
    // The numbers are set here and not in FormShow, so what the user enters on page 2 lasts from
    // one showing to the next.
    Memo2->setPlainText(QStringLiteral("0"));
    Memo3->setPlainText(QStringLiteral("0"));
    Memo4->setPlainText(QStringLiteral("0"));
    SaveDialog1.setFilter("HTML Files (*.htm;*.html)|*.htm;*.html");
    SaveDialog1.setOptions(platform::DialogOption::HideReadOnly |
                           platform::DialogOption::EnableSizing);
}

// Resets page 1 and the buttons but leaves the settings of page 2 alone. The control states are
// set here directly because checking RadioButton1 emits no signal when it is checked already, and
// RadioButton1Click would then not run.
void TForm4::FormShow() {
    WizardPage = 0;
    Edit1->setEnabled(true);
    Edit2->clear();
    Edit2->setEnabled(false);
    Label1->setEnabled(false);
    Memo1->clear();
    Memo1->setEnabled(false);
    RadioButton1->setChecked(true);
    Panel1->show();
    Panel2->hide();
    Button3->setEnabled(true);
    Button4->setEnabled(false);
    Button2->setEnabled(false);
}

// Edit2 and the memo are emptied together, which keeps the rule that Edit2 names the file whose
// text the memo holds.
void TForm4::RadioButton1Click() {
    Edit1->setEnabled(true);
    Edit2->clear();
    Edit2->setEnabled(false);
    Label1->setEnabled(false);
    Memo1->clear();
    Memo1->setEnabled(false);
}

// No file is loaded yet at this point; Button3Click keeps the user on page 1 until Edit2 holds a
// name.
void TForm4::RadioButton2Click() {
    Edit1->setEnabled(false);
    Edit1->clear();
    Edit2->setEnabled(true);
    Label1->setEnabled(true);
    Memo1->setEnabled(true);
}

void TForm4::SpeedButton1Click() {
    ChooseTarget(true);
}
void TForm4::SpeedButton2Click() {
    ChooseTarget(false);
}

void TForm4::ChooseTarget(bool newFileButton) {
    // Each browse button serves one mode only: pressing the one that belongs to the other radio
    // button does nothing.
    if (newFileButton != RadioButton1->isChecked())
        return;
    SaveDialog1.setInitialDir(HtmlDir);
    if (!SaveDialog1.execute(this))
        return;
    const std::string chosen = SaveDialog1.fileName();
    // The folder is remembered as soon as a file is chosen, even if the question further down is
    // answered with no.
    HtmlDir = platform::folderOf(chosen);
    // From here on only the name returned by HtmlTargetName counts: it is tested for existence,
    // shown and later written, even where it differs from the chosen one.
    const std::string target = HtmlTargetName(chosen);
    const bool exists = platform::isExistingFile(target);
    const QString targetText = platform::fileNameToQt(target);
    // Has to be read before Edit2 gets the new name, as LoadExisting puts it back after a failure.
    const QString previousExisting = Edit2->text(); // the file whose text the memo holds

    if (newFileButton && exists) {
        if (!ask(this, "This file does already exists. \nDo you want to add the html code into "
                       "this file?"))
            return;
        RadioButton2->setChecked(true); // RadioButton2Click switches the controls over
        Edit2->setText(targetText);
        // Edit2 was empty in new-file mode, so a failed load leaves it empty again and
        // Button3Click refuses to go on.
        LoadExisting(target, previousExisting);
    } else if (newFileButton) {
        Edit1->setText(targetText);
        Edit2->setEnabled(false);
        Edit2->clear();
        Label1->setEnabled(false);
        Memo1->clear();
        Memo1->setEnabled(false);
    } else if (exists) {
        Edit2->setText(targetText);
        Edit1->setEnabled(false);
        Edit1->clear();
        Label1->setEnabled(true);
        Memo1->setEnabled(true);
        LoadExisting(target, previousExisting);
    } else {
        if (!ask(this, "This file doesn't exists. \nDo you want to create a new html file?"))
            return;
        RadioButton1->setChecked(true); // RadioButton1Click switches the controls over
        // Nothing is created yet: the name is only noted, and the file is written when
        // Button2Click runs.
        Edit1->setText(targetText);
    }
}

// Edit2 already names the file. When it cannot be loaded, Edit2 goes back to the file whose text
// the memo still holds (or to empty), so that a Save never writes other text over the file.
void TForm4::LoadExisting(const std::string& fileName, const QString& previous) {
    auto restore = [&] { Edit2->setText(previous); };
    std::string bytes;
    try {
        bytes = ReadFileBytes(fileName);
    } catch (...) {
        // The name is put back before the error travels on, so the controls already agree when it
        // is reported.
        restore();
        throw;
    }
    // Tested before SetMemo1Bytes touches the memo, so a refusal leaves the old text in step with
    // the restored name.
    if (bytes.find('\0') != std::string::npos) {
        restore();
        showMessage(this, fileName +
                              " holds NUL bytes (it may be stored in a 16-bit encoding) and cannot "
                              "be edited here.");
        return;
    }
    SetMemo1Bytes(bytes);
}

void TForm4::SetMemo1Bytes(const std::string& bytes) {
    // Kept for Memo1Lines, which has to encode with the same choice: writing UTF-8 text out as
    // Latin-1 would lose the characters above U+00FF.
    memoEncoding_ = ChooseMemoEncoding(bytes);
    platform::StringList lines;
    lines.setText(bytes);
    // A byte-order mark stays a character of the text, so that it is written back.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    QString text;
    // The decoder is stateless, so each line is decoded on its own and an incomplete sequence at
    // the end of one cannot spill into the next.
    for (std::size_t i = 0; i < lines.count(); ++i) {
        const std::string_view line = lines[i];
        const auto size = static_cast<qsizetype>(line.size());
        // Latin-1 gives a byte the character of the same number, which makes the way back exact:
        // 0xE9 becomes U+00E9, and toLatin1 yields 0xE9 again.
        text += memoEncoding_ == MemoEncoding::Utf8
                    ? QString(utf8(QByteArrayView(line.data(), size)))
                    : QString::fromLatin1(line.data(), size);
        // The last line gets a break too, so the memo ends in an empty block that Memo1Lines
        // leaves out again: the lines "a" and "b" become three blocks, the third one empty.
        text += QLatin1Char('\n');
    }
    Memo1->setPlainText(text);
    // The caret starts in the first line, so CaretLine becomes 0 if the user never moves it.
    QTextCursor start = Memo1->textCursor();
    start.movePosition(QTextCursor::Start);
    Memo1->setTextCursor(start);
}

platform::StringList TForm4::Memo1Lines() const {
    platform::StringList lines;
    const QTextDocument* document = Memo1->document();
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        // Only an empty block at the very end is dropped; empty ones before it are real blank
        // lines. The text "a", break, break, "b" gives three lines, while "a", break gives one.
        if (!b.next().isValid() && text.isEmpty())
            break; // the text ends with a line break, or is empty
        const QByteArray bytes =
            memoEncoding_ == MemoEncoding::Utf8 ? text.toUtf8() : text.toLatin1();
        lines.append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    return lines;
}

int TForm4::SelectionEndLine() const {
    const QTextCursor cursor = Memo1->textCursor();
    return Memo1->document()->findBlock(cursor.selectionEnd()).blockNumber();
}

// A page that is hidden with the focus in it would hand the focus on to the next control in
// tab order, "&Exit", and the next Enter would leave the wizard: the window keeps it instead.
void TForm4::ReleaseFocusOf(QWidget* page) {
    // Has to run before the page is hidden, while the focus is still inside it.
    if (page->isAncestorOf(QApplication::focusWidget()))
        setFocus();
}

void TForm4::Button3Click() {
    // Both checks come before any change of state, so a refusal leaves page 1 as it was.
    if (RadioButton1->isChecked() && Edit1->text().isEmpty()) {
        showMessage(this, "Please enter a new filename.");
        return;
    }
    if (RadioButton2->isChecked() && Edit2->text().isEmpty()) {
        showMessage(this, "Please select a file!");
        return;
    }
    if (WizardPage != 0)
        return;
    WizardPage = 1;
    ReleaseFocusOf(Panel1);
    Panel1->hide();
    Panel2->show();
    Button3->setEnabled(false);
    Button4->setEnabled(true);
    Button2->setEnabled(true);
    // Page 1 is hidden from now on, so the user cannot edit the memo and the line number still
    // fits when Button2Click reads the lines. Going back and pressing "&Next" again takes it
    // afresh.
    if (RadioButton2->isChecked())
        CaretLine = SelectionEndLine();
}

// Only swaps the pages and buttons: the target, the memo and the choices on page 2 stay as they
// are.
void TForm4::Button4Click() {
    if (WizardPage != 1)
        return;
    WizardPage = 0;
    ReleaseFocusOf(Panel2);
    Panel1->show();
    Panel2->hide();
    Button3->setEnabled(true);
    Button4->setEnabled(false);
    Button2->setEnabled(false);
}

void TForm4::Button1Click() {
    // Leaves by way of closeEvent, so the folder is stored on this path too.
    close();
}

void TForm4::FormClose() {
    platform::IniFile(configPath_).writeString("Dialogs", "HTML", HtmlDir);
}

void TForm4::Label26Click() {
    platform::shellOpen(this, std::string("mailto:") + editor::kMakerEmail);
}

bool TForm4::NewFileMode() const {
    return RadioButton1->isChecked();
}
std::string TForm4::NewFileName() const {
    return platform::fileNameFromQt(Edit1->text());
}
std::string TForm4::ExistingFileName() const {
    return platform::fileNameFromQt(Edit2->text());
}

void TForm4::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormShow for those would throw away the target the user has already
    // picked.
    if (!event->spontaneous()) {
        FormShow();
        // The window is centred at its first showing only; later ones do not move it.
        if (!placed_) {
            placed_ = true;
            if (const QScreen* screen = this->screen()) {
                // With an outer size of 471 by 360 on a screen of 1920 by 1080 at (0, 0), the
                // window goes to (724, 360). The lower bound of 0 keeps the top left corner on the
                // screen when the window is larger than it.
                const QSize outer = frameGeometry().size();
                const QRect area = screen->geometry();
                move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                     area.top() + std::max(0, (area.height() - outer.height()) / 2));
            }
        }
    }
    QDialog::showEvent(event);
}

// Every close runs the close handling; a failure to store the folder keeps the wizard shown.
void TForm4::closeEvent(QCloseEvent* event) {
    if (programEnding_) {
        event->accept();
        return;
    }
    // The event is refused first and accepted as the last step, so an exception from FormClose
    // skips accept() and the window stays open.
    event->ignore();
    platform::Application::guard([&] {
        FormClose();
        event->accept();
    });
}

void TForm4::keyPressEvent(QKeyEvent* event) {
    // No cancel button: Escape does not leave the wizard.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Handled here because QDialog's own handler would reject the dialog on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    // Shift+Enter in a memo is a line break as Enter is: the editor would put a line separator
    // inside the line, which is no line break in the value and not even a character of a
    // Latin-1 text.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::InsertLineSeparator)) {
        // Memo1 is a QPlainTextEdit and the number memos are QTextEdits. Neither class derives
        // from the other, so each needs its own cast; returning true keeps the editor from
        // handling the key as well.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(watched)) {
            memo->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        if (auto* memo = qobject_cast<QTextEdit*>(watched)) {
            memo->insertPlainText(QStringLiteral("\n"));
            return true;
        }
    }
    if (watched == Label26 && event->type() == QEvent::MouseButtonRelease) {
        // While the button is held, Qt keeps sending mouse events to the label even after the
        // pointer has left it. The position test lets the user cancel a click by releasing
        // elsewhere.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            Label26->rect().contains(mouse->position().toPoint())) {
            Label26Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The layout page.

void TForm4::RadioButton3Click() {
    Panel3->setEnabled(true);
}
void TForm4::RadioButton4Click() {
    // Disabling the panel disables the controls in it as well but keeps their values:
    // TableSettings still reads them in text mode, and they are back when the table layout is
    // chosen again.
    Panel3->setEnabled(false);
}

void TForm4::PickColor(QLabel* target) {
    if (!ColorDialog1.execute(this))
        return;
    // Reached only after a confirmed choice; on cancel the label keeps its caption, and with it
    // the stored colour.
    setCaption(target, ColorToHtml(ColorDialog1.color()));
}

void TForm4::SpeedButton3Click() {
    PickColor(Label5);
}
void TForm4::SpeedButton4Click() {
    PickColor(Label7);
}
void TForm4::SpeedButton5Click() {
    PickColor(Label9);
}

// Sets the caption and both tags together, so what page 2 shows agrees with what FontSettings
// returns. A style that is not chosen leaves two empty strings, which also clears the tags of an
// earlier choice.
void TForm4::SetStyle(bool chosen, QLabel* label, std::string& openTag, std::string& closeTag,
                      const char* open, const char* close) {
    setCaption(label, chosen ? "True" : "False");
    openTag = chosen ? open : "";
    closeTag = chosen ? close : "";
}

void TForm4::SpeedButton6Click() {
    // Only the face is replaced, by the full name from FontFace; size, colour and styles stay as
    // the dialog holds them.
    platform::FontChoice start = FontDialog1.font();
    start.name = FontFace;
    FontDialog1.setFont(start);
    if (!FontDialog1.execute(this))
        return;
    const platform::FontChoice& font = FontDialog1.font();
    FontFace = font.name;
    setCaption(Label15, FaceLabel(FontFace));
    // When HtmlFontSizeFor has no result for the chosen size, the label keeps the previous one,
    // and the page is written with that.
    if (const auto size = HtmlFontSizeFor(font.size))
        setCaption(Label16, *size);
    setCaption(Label17, ColorToHtml(platform::colorToRgb(font.color)));
    // 400 is the normal weight, so anything heavier counts as bold: 700 does, and so does 500.
    SetStyle(font.weight > 400, Label19, BoldOpenTag, BoldCloseTag, "<b>", "</b>");
    SetStyle(font.italic, Label21, ItalicOpenTag, ItalicCloseTag, "<i>", "</i>");
    SetStyle(font.underline, Label23, UnderlineOpenTag, UnderlineCloseTag, "<u>", "</u>");
    SetStyle(font.strikeOut, Label25, StrikeOpenTag, StrikeCloseTag, "<s>", "</s>");
}

bool TForm4::TableMode() const {
    return RadioButton3->isChecked();
}

THtmlTableSettings TForm4::TableSettings() const {
    THtmlTableSettings s;
    s.TableName = platform::fromQt(Edit3->text());
    // The three number fields are passed on as text without a check, so an emptied field gives an
    // empty string.
    s.Border = memoValue(Memo2);
    s.CellPadding = memoValue(Memo3);
    s.CellSpacing = memoValue(Memo4);
    s.BackgroundColor = captionOf(Label9);
    s.BorderColorDark = captionOf(Label5);
    s.BorderColorLight = captionOf(Label7);
    return s;
}

THtmlFontSettings TForm4::FontSettings() const {
    THtmlFontSettings s;
    // The face comes from the member, because Label15 may show a shortened name; size and colour
    // are taken from their captions.
    s.FontFace = FontFace;
    s.HtmlFontSize = captionOf(Label16);
    s.FontColor = captionOf(Label17);
    s.BoldOpenTag = BoldOpenTag;
    s.BoldCloseTag = BoldCloseTag;
    s.ItalicOpenTag = ItalicOpenTag;
    s.ItalicCloseTag = ItalicCloseTag;
    s.UnderlineOpenTag = UnderlineOpenTag;
    s.UnderlineCloseTag = UnderlineCloseTag;
    s.StrikeOpenTag = StrikeOpenTag;
    s.StrikeCloseTag = StrikeCloseTag;
    return s;
}

// ---------------------------------------------------------------------------------------------
// "&Save": writes the playlist page into the target and closes the wizard with close() (its
// close handling stores HtmlDir). It reads NewFileMode(), NewFileName() or ExistingFileName(),
// Memo1Lines() and CaretLine, TableMode(), TableSettings() and FontSettings().

void TForm4::Button2Click() {
    // The mode is read once and then decides the file mode, the lines and the target name
    // together, so the three cannot disagree.
    const bool newFile = NewFileMode();
    const THtmlTableSettings table = TableSettings();
    const THtmlFontSettings font = FontSettings();
    const platform::StringList existing = newFile ? platform::StringList() : Memo1Lines();
    // The settings and lines are locals that last until SaveHtmlPage has returned, so the source
    // may refer to them. A negative CaretLine is raised to 0 first, since the cast to std::size_t
    // would make a huge number of it.
    const HtmlPageSource source{newFile ? HtmlFileMode::NewFile : HtmlFileMode::ExistingFile,
                                TableMode() ? HtmlLayout::Table : HtmlLayout::Text,
                                table,
                                font,
                                existing,
                                static_cast<std::size_t>(std::max(CaretLine, 0)),
                                Playlist};
    // A failed write throws past close(): the wizard stays on page 2 as it was.
    SaveHtmlPage(source, newFile ? NewFileName() : ExistingFileName(), HtmlBuffer);
    close();
}

} // namespace html_wizard
