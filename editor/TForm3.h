/*
 * Declares a borderless window that takes its size from its picture, is placed by the main
 * window's geometry on each requested show, and closes on a click on that picture.
 */
#pragma once

#include <QWidget>

namespace editor {

class TForm1;
class TImage;
class TLabel;

// The About window.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(TForm1* form1, QWidget* parent = nullptr);

    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;

    void FormCreate();
    void FormShow();
    void Image1Click();
    void Label3Click();
    void Label4Click();
    void Label5Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Not owned; read on each show.
    TForm1* Form1;
};

} // namespace editor
