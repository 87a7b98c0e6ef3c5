#pragma once

#include "HtmlPage.h"
#include "HtmlSettings.h"
#include "HtmlTarget.h"
#include "platform/ColorDialog.h"
#include "platform/FileDialogs.h"
#include "platform/FontDialog.h"
#include "platform/StringList.h"

#include <QDialog>
#include <QString>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolButton;
class QWidget;

namespace html_wizard {

// The HTML export wizard: page 1 chooses the target file, page 2 the layout. It lives for the
// whole run, hidden while not in use. It reads the main window's Playlist, never writes it.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    // Reads its key of the settings file beside the program.
    explicit TForm4(const platform::StringList& playlist, QWidget* parent = nullptr);
    // Reads and writes its key of the settings file `configPath`.
    TForm4(const platform::StringList& playlist, std::string configPath, QWidget* parent = nullptr);

    // Controls of the frame.
    QFrame* Panel1 = nullptr; // page 1
    QFrame* Panel2 = nullptr; // page 2
    QFrame* Bevel1 = nullptr;
    QPushButton* Button1 = nullptr; // "&Exit"
    QPushButton* Button2 = nullptr; // "&Save"
    QPushButton* Button3 = nullptr; // "&Next"
    QPushButton* Button4 = nullptr; // "&Back"

    // Page 1.
    QRadioButton* RadioButton1 = nullptr; // "Create new file:"
    QLineEdit* Edit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr; // "Use an existing file:"
    QLineEdit* Edit2 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    // Page 2.
    QRadioButton* RadioButton3 = nullptr; // "Save as table"
    QRadioButton* RadioButton4 = nullptr; // "Normal text"
    QFrame* Panel3 = nullptr;             // table settings
    QFrame* Panel4 = nullptr;             // font settings
    QFrame* Panel5 = nullptr;             // the link
    QLabel* Label2 = nullptr;
    QLineEdit* Edit3 = nullptr; // TableName
    QLabel* Label3 = nullptr;
    QTextEdit* Memo2 = nullptr; // Border
    QLabel* Label10 = nullptr;
    QTextEdit* Memo3 = nullptr; // CellPadding
    QLabel* Label11 = nullptr;
    QTextEdit* Memo4 = nullptr; // CellSpacing
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr; // BorderColorDark
    QToolButton* SpeedButton3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr; // BorderColorLight
    QToolButton* SpeedButton4 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr; // BackgroundColor
    QToolButton* SpeedButton5 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label15 = nullptr; // FontFace, shortened when long
    QLabel* Label13 = nullptr;
    QLabel* Label16 = nullptr; // HtmlFontSize
    QLabel* Label14 = nullptr;
    QLabel* Label17 = nullptr; // FontColor
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr; // bold
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr; // italic
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr; // underline
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr; // strike-out
    QToolButton* SpeedButton6 = nullptr;
    QLabel* Label26 = nullptr; // "Something is missing here?"

    platform::SaveFileDialog SaveDialog1;
    platform::ColorDialog ColorDialog1;
    platform::FontDialog FontDialog1;

    // Working data.
    int WizardPage = 0; // 0 page 1, 1 page 2
    std::string BoldOpenTag, BoldCloseTag, UnderlineOpenTag, UnderlineCloseTag;
    std::string ItalicOpenTag, ItalicCloseTag, StrikeOpenTag, StrikeCloseTag;
    int CaretLine = 0;                // the line of Memo1 after which the playlist block goes
    std::string HtmlDir;              // folder of both browse buttons, ends in "/" or is empty
    std::string FontFace = "Verdana"; // the whole face name; Label15 may shorten it
    THtmlBuffer HtmlBuffer;           // the output's lines, only while "&Save" runs

    // The target state and the settings, as "&Save" reads them.
    bool NewFileMode() const;             // else existing-file mode
    std::string NewFileName() const;      // Edit1
    std::string ExistingFileName() const; // Edit2
    // The lines of Memo1 in the bytes of the file they came from (a wrapped line is one line).
    platform::StringList Memo1Lines() const;
    bool TableMode() const; // else text mode
    THtmlTableSettings TableSettings() const;
    THtmlFontSettings FontSettings() const;
    const std::string& ConfigPath() const { return configPath_; }

public Q_SLOTS:
    void FormCreate();
    void FormShow();
    void FormClose();
    void RadioButton1Click();
    void RadioButton2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Label26Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();

    // "&Save": writes the page (kept apart, below the wizard's own handlers).
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The line of Memo1 that holds the end of its selection, from 0 to the number of lines.
    int SelectionEndLine() const;
    // Memo1's text as the lines of `bytes`, kept so that they encode back to the same bytes.
    void SetMemo1Bytes(const std::string& bytes);

    void ReleaseFocusOf(QWidget* page);
    void BuildPage1();
    void BuildPage2();
    void ChooseTarget(bool newFileButton);
    void LoadExisting(const std::string& fileName, const QString& previous);
    void PickColor(QLabel* target);
    void SetStyle(bool chosen, QLabel* label, std::string& openTag, std::string& closeTag,
                  const char* open, const char* close);

    const platform::StringList& Playlist;
    std::string configPath_;
    MemoEncoding memoEncoding_ = MemoEncoding::Utf8;
    bool placed_ = false;
    bool programEnding_ = false;
};

} // namespace html_wizard
