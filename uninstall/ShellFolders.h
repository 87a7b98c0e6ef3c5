#pragma once

#include <QWidget>
#include <string>

namespace uninstall {

// The component that looks up the current user's folders in the registry. It paints nothing
// and takes no input.
class TShellFolders : public QWidget {
    Q_OBJECT
public:
    explicit TShellFolders(QWidget* parent = nullptr);

    // The value "Desktop" (or "Programs") of the user's Shell Folders key followed by "/";
    // "/" alone when there is no such value. The key is created, empty, when it is missing.
    std::string GetDesktopFolder() const;
    std::string GetProgramsFolder() const;
};

} // namespace uninstall
