#pragma once

#include <QWidget>

namespace editor {

class TForm1;

// The About window.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(TForm1* form1, QWidget* parent = nullptr);

private:
    TForm1* Form1;
};

} // namespace editor
