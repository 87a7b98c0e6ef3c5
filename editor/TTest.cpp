#include "TTest.h"

namespace editor {

TTest::TTest(QWidget* parent) : QWidget(parent) {}

} // namespace editor
