#include "TForm3.h"

#include "TForm1.h"

namespace editor {

TForm3::TForm3(TForm1* form1, QWidget* parent) : QWidget(parent), Form1(form1) {}

} // namespace editor
