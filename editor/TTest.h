#pragma once

#include <QWidget>

class QPushButton;

namespace editor {

class TImage;

// The Test window: created at start-up, never shown.
class TTest : public QWidget {
    Q_OBJECT
public:
    explicit TTest(QWidget* parent = nullptr);

    TImage* Image1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace editor
