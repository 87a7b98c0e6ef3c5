/*
 * Declares the wizard page that holds the layout choice and the settings of the table and the
 * font. The caller reads the result through layout, tableSettings and fontSettings, while the
 * widget getters expose the controls themselves, for instance to set a tab order. Colours and font
 * live in members that the private handlers update after a confirmed dialog; the labels merely
 * display them.
 */
#pragma once

#include "HtmlSettings.h"
#include "platform/ColorDialog.h"
#include "platform/FontDialog.h"

#include <QFrame>
#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;
class QToolButton;

namespace html_wizard {

class LinkLabel;
class ValueMemo;

// The three colours of the table, each with its label and its button.
enum class TableColor { BorderDark, BorderLight, Background };

// Page 2 of the wizard: the layout (table or text), the table's settings and the font's.
class LayoutPage : public QFrame {
    Q_OBJECT
public:
    explicit LayoutPage(QWidget* parent);

    HtmlLayout layout() const;
    HtmlTableSettings tableSettings() const;
    // Refers to the page's own settings, so a later font choice shows through it; copy the value
    // to keep it.
    const HtmlFontSettings& fontSettings() const { return m_font; }

    QRadioButton* tableRadio() const { return m_tableRadio; }
    QRadioButton* textRadio() const { return m_textRadio; }
    QFrame* tableGroup() const { return m_tableGroup; }
    QFrame* fontGroup() const { return m_fontGroup; }
    QLineEdit* tableNameEdit() const { return m_tableNameEdit; }
    QTextEdit* borderMemo() const;
    QTextEdit* cellPaddingMemo() const;
    QTextEdit* cellSpacingMemo() const;
    QLabel* colorLabel(TableColor color) const { return m_colorLabels[index(color)]; }
    QToolButton* colorButton(TableColor color) const { return m_colorButtons[index(color)]; }
    QLabel* faceLabel() const { return m_faceLabel; }
    QLabel* sizeLabel() const { return m_sizeLabel; }
    QLabel* fontColorLabel() const { return m_fontColorLabel; }
    QLabel* styleLabel(FontStyle style) const { return m_styleLabels[std::size_t(style)]; }
    QToolButton* fontButton() const { return m_fontButton; }
    QLabel* linkLabel() const;

Q_SIGNALS:
    // "Something is missing here?" was clicked.
    void linkClicked();

private:
    // The enumerator's value is the array position, so the order of TableColor is tied to the
    // initial values of m_colors.
    static std::size_t index(TableColor color) { return std::size_t(color); }
    void buildTableGroup();
    void buildFontGroup();
    void onTableToggled(bool selected);
    void onTextToggled(bool selected);
    void pickColor(TableColor color);
    void onChooseFont();
    void showFontSettings();

    // The page is the Qt parent of the radio buttons and deletes them with itself.
    QRadioButton* m_tableRadio;
    QRadioButton* m_textRadio;
    QFrame* m_tableGroup;
    QFrame* m_fontGroup;
    QLineEdit* m_tableNameEdit = nullptr;
    ValueMemo* m_borderMemo = nullptr;
    ValueMemo* m_cellPaddingMemo = nullptr;
    ValueMemo* m_cellSpacingMemo = nullptr;
    std::array<QLabel*, 3> m_colorLabels{};
    std::array<QToolButton*, 3> m_colorButtons{};
    QLabel* m_faceLabel = nullptr;
    QLabel* m_sizeLabel = nullptr;
    QLabel* m_fontColorLabel = nullptr;
    // One label per FontStyle, indexed by the enumerator; a fifth style would need a larger array.
    std::array<QLabel*, 4> m_styleLabels{};
    QToolButton* m_fontButton = nullptr;
    LinkLabel* m_linkLabel;

    // The dialogs are members, not locals, so the font dialog still has its last confirmed font
    // when it is opened again.
    platform::ColorDialog m_colorDialog;
    platform::FontDialog m_fontDialog;
    // In the order of TableColor: dark border, light border, background. The values equal the
    // defaults of HtmlTableSettings, which tableSettings overwrites with these.
    std::array<std::string, 3> m_colors = {"#808080", "#C0C0C0", "#FFFFFF"};
    HtmlFontSettings m_font;
};

} // namespace html_wizard
