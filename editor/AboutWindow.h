#pragma once

#include <QWidget>

namespace editor {

class ClickableLabel;
class ClickablePicture;

// The About window: the product's picture, a line about the program and the maker's three
// links. It shows over the main window; a click on the picture hides it.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    // `mainWindow` is the window it is placed over.
    explicit AboutWindow(const QWidget* mainWindow, QWidget* parent = nullptr);

    ClickablePicture* picture() const { return m_picture; }
    ClickablePicture* icon() const { return m_icon; }
    ClickableLabel* descriptionLabel() const { return m_descriptionLabel; }
    ClickableLabel* smallPrintLabel() const { return m_smallPrintLabel; }
    ClickableLabel* webPageLink() const { return m_webPageLink; }
    ClickableLabel* emailLink() const { return m_emailLink; }
    ClickableLabel* feedbackLink() const { return m_feedbackLink; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitToPicture();
    void placeOverMainWindow();
    void onPictureClicked();
    void onWebPage();
    void onEmail();
    void onFeedback();

    const QWidget* m_mainWindow;
    ClickablePicture* m_picture = nullptr;
    ClickablePicture* m_icon = nullptr;
    ClickableLabel* m_descriptionLabel = nullptr;
    ClickableLabel* m_smallPrintLabel = nullptr;
    ClickableLabel* m_webPageLink = nullptr;
    ClickableLabel* m_emailLink = nullptr;
    ClickableLabel* m_feedbackLink = nullptr;
};

} // namespace editor
