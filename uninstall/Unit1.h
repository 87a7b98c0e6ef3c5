#pragma once

#include <QWidget>
#include <memory>
#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace platform {
class AnimationClip;
class ProgressGauge;
class Registry;
} // namespace platform

namespace uninstall {

class TShellFolders;

// The uninstall window. The caption of Button1 is its state: "&Uninstall" until the progress
// display ends, "&Finish" after it.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // `programPath` is the uninstaller's own full path; its folder is the installation folder.
    explicit TForm1(std::string programPath, QWidget* parent = nullptr);
    ~TForm1() override;

    QLabel* Image1;
    QLabel* Label1;
    QFrame* Bevel2;
    QLabel* Label2;
    platform::AnimationClip* Animate1;
    QLabel* Label3;
    platform::ProgressGauge* Gauge1;
    QLabel* Label4;
    QFrame* Bevel1;
    QPushButton* Button1;
    QPushButton* Button2;
    TShellFolders* ShellFolders1;
    QTimer* Timer1;

    // The four path holders: the main program file, setup.log, the desktop shortcut and the
    // Start-menu shortcut.
    std::string Memo1;
    std::string Memo2;
    std::string Memo3;
    std::string Memo4;

public Q_SLOTS:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();

private:
    std::string programPath_;
    std::unique_ptr<platform::Registry> RegIni;
};

} // namespace uninstall
