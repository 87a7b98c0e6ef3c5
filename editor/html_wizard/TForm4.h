#pragma once

#include "platform/StringList.h"

#include <QWidget>

namespace html_wizard {

// The HTML export wizard. It reads the main window's Playlist, never writes it.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(const platform::StringList& playlist, QWidget* parent = nullptr);

private:
    const platform::StringList& Playlist;
};

} // namespace html_wizard
