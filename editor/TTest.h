#pragma once

#include <QWidget>

namespace editor {

// The Test window: created at start-up, never shown.
class TTest : public QWidget {
    Q_OBJECT
public:
    explicit TTest(QWidget* parent = nullptr);
};

} // namespace editor
