#pragma once

#include "InstalledPaths.h"
#include "platform/Registry.h"

#include <QWidget>
#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace platform {
class AnimationClip;
class ProgressGauge;
} // namespace platform

namespace uninstall {

// The uninstall window: it checks that the installation is there, runs the removal and then
// shows a timed progress display. The caption of its uninstall button is its state:
// "&Uninstall" until the display ends, "&Finish" after it. Its controls are named (objectName)
// after the members that hold them.
class UninstallWindow : public QWidget {
    Q_OBJECT
public:
    // `programPath` is the uninstaller's own full path; its folder is the installation folder.
    explicit UninstallWindow(std::string programPath, QWidget* parent = nullptr);
    ~UninstallWindow() override;

    // The paths looked up when the window was made.
    const InstalledPaths& installedPaths() const { return m_paths; }

public Q_SLOTS:
    void onUninstall();
    void onExit();
    // One step of the progress display.
    void onTick();

private:
    void buildControls();
    void startDisplay();

    std::string m_programPath;
    platform::Registry m_registry;
    InstalledPaths m_paths;
    bool m_removing = false;
    bool m_removalCompleted = false;

    QLabel* m_sidePicture = nullptr;
    QLabel* m_warningLabel = nullptr;
    QFrame* m_warningLine = nullptr;
    QLabel* m_instructionLabel = nullptr;
    platform::AnimationClip* m_deleteClip = nullptr;
    QLabel* m_statusLabel = nullptr;
    platform::ProgressGauge* m_progressGauge = nullptr;
    QLabel* m_successLabel = nullptr;
    QFrame* m_buttonLine = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_uninstallButton = nullptr;
    QWidget* m_folderLookupPlaceholder = nullptr;
    QTimer* m_progressTimer = nullptr;
};

} // namespace uninstall
