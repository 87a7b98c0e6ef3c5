/*
 * Declares a window that keeps its click handlers private and lends its picture and buttons out
 * through getters.
 */
#pragma once

#include <QWidget>

class QPushButton;

namespace editor {

class ClickablePicture;

// The Test window: start-up creates it, and nothing ever shows it.
class TestWindow : public QWidget {
    Q_OBJECT
public:
    explicit TestWindow(QWidget* parent = nullptr);

    ClickablePicture* artwork() const { return m_artwork; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* webSiteButton() const { return m_webSiteButton; }
    QPushButton* emailButton() const { return m_emailButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOk();
    void onWebSite();
    void onEmail();

    // The window is the Qt parent of all four widgets and deletes them with itself, so pointers
    // from the getters must not outlive it.
    ClickablePicture* m_artwork = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_webSiteButton = nullptr;
    QPushButton* m_emailButton = nullptr;
};

} // namespace editor
