/*
 * Builds the layout page and keeps its choices in step with its labels. The constructor creates
 * the widgets first and connects them last, so the handlers run only on a finished page. A
 * confirmed colour goes into m_colors and a confirmed font into m_font, and the labels are then
 * rewritten from there. The table name and the three memos have no such copy: tableSettings reads
 * them from the widgets at the moment it is called.
 */
#include "LayoutPage.h"

#include "WizardControls.h"
#include "platform/Application.h"
#include "platform/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <limits>

namespace html_wizard {

namespace {
const char* const kPalettePicture = ":/html_wizard/palette16.png";
const char* const kFontPicture = ":/html_wizard/fontfolder32.png";

// Where each table colour stands in its group: caption, value label and button share a row.
struct ColorRow {
    TableColor color;
    const char* caption;
    int top;
};
// Only the position on the page follows this order. The arrays of labels, buttons and colours are
// indexed by the enumerator, so rows can be moved here without mixing up colours.
constexpr ColorRow kColorRows[] = {{TableColor::BorderDark, "Bordercolor Dark:", 40},
                                   {TableColor::BorderLight, "Bordercolor Ligth:", 64},
                                   {TableColor::Background, "Background Color:", 88}};

// Unlike a colour row, a style row carries its own left edges, because "Strike:" stands in a
// second column at the top of the font group.
struct StyleRow {
    FontStyle style;
    const char* caption;
    int captionLeft, valueLeft, top;
};
constexpr StyleRow kStyleRows[] = {{FontStyle::Bold, "Bold:", 8, 72, 80},
                                   {FontStyle::Italic, "Italic:", 8, 72, 104},
                                   {FontStyle::Underline, "Underline:", 8, 72, 128},
                                   {FontStyle::Strike, "Strike:", 176, 216, 8}};
} // namespace

LayoutPage::LayoutPage(QWidget* parent) : QFrame(parent) {
    setGeometry(0, 0, 471, 289);
    m_tableRadio = new QRadioButton(QStringLiteral("Save as table"), this);
    m_tableRadio->setGeometry(8, 8, 89, 17);
    // Set before the signals are connected, so onTableToggled does not run for it; the table group
    // starts enabled anyway, which matches this choice.
    m_tableRadio->setChecked(true);
    m_tableGroup = panel(this, QRect(104, 8, 361, 121), true);
    buildTableGroup();
    m_textRadio = new QRadioButton(QStringLiteral("Normal text"), this);
    m_textRadio->setGeometry(8, 32, 81, 17);
    m_fontGroup = panel(this, QRect(208, 136, 257, 153), true);
    buildFontGroup();

    QFrame* linkPanel = panel(this, QRect(8, 136, 193, 153), true);
    m_linkLabel = new LinkLabel("Something is missing here?", linkPanel);
    m_linkLabel->move(24, 64);
    m_linkLabel->adjustSize();
    m_linkLabel->setAlignment(Qt::AlignCenter);
    m_linkLabel->setCursor(Qt::PointingHandCursor);

    // Both radio buttons are children of the page and therefore exclude each other. One switch
    // makes both emit toggled, one with true and one with false, and each handler acts on true
    // alone.
    connect(m_tableRadio, &QRadioButton::toggled, this, &LayoutPage::onTableToggled);
    connect(m_textRadio, &QRadioButton::toggled, this, &LayoutPage::onTextToggled);
    // The colour is captured by value because the lambda outlives the loop variable. It also
    // passes on which of the three buttons was clicked, so one handler serves them all.
    for (const ColorRow& row : kColorRows)
        connect(colorButton(row.color), &QToolButton::clicked, this, [this, color = row.color] {
            platform::Application::guard([&] { pickColor(color); });
        });
    connect(m_fontButton, &QToolButton::clicked, this,
            platform::guarded(this, &LayoutPage::onChooseFont));
    // Signal connected to signal: the page only passes the click on, and whoever owns the page
    // decides what it does.
    connect(m_linkLabel, &LinkLabel::clicked, this, &LayoutPage::linkClicked);
}

void LayoutPage::buildTableGroup() {
    label(m_tableGroup, "Table Name:", 8, 8);
    m_tableNameEdit = new QLineEdit(m_tableGroup);
    m_tableNameEdit->setGeometry(88, 8, 265, 20);
    m_tableNameEdit->setMaxLength(std::numeric_limits<int>::max()); // no limit of the wizard's own
    label(m_tableGroup, "Border:", 8, 40);
    m_borderMemo = new ValueMemo(m_tableGroup, QRect(88, 40, 25, 20));
    label(m_tableGroup, "Cell Padding:", 8, 64);
    m_cellPaddingMemo = new ValueMemo(m_tableGroup, QRect(88, 64, 25, 20));
    label(m_tableGroup, "Cell Spacing:", 8, 88);
    m_cellSpacingMemo = new ValueMemo(m_tableGroup, QRect(88, 88, 25, 20));
    for (ValueMemo* memo : {m_borderMemo, m_cellPaddingMemo, m_cellSpacingMemo})
        memo->setPlainText(QStringLiteral("0"));
    for (const ColorRow& row : kColorRows) {
        label(m_tableGroup, row.caption, 168, row.top);
        // Shows the initial value of m_colors, which its member initializer has already set when
        // the constructor's body runs.
        m_colorLabels[index(row.color)] =
            label(m_tableGroup, m_colors[index(row.color)].c_str(), 272, row.top);
        m_colorButtons[index(row.color)] =
            speedButton(m_tableGroup, QRect(336, row.top, 17, 17), kPalettePicture, 16);
    }
}

// Creates the value labels empty and lets showFontSettings fill them at the end, so the first
// display and every later one take the same path. That call needs each label to exist already.
void LayoutPage::buildFontGroup() {
    label(m_fontGroup, "Font Face:", 8, 8);
    m_faceLabel = label(m_fontGroup, "", 72, 8);
    label(m_fontGroup, "Font Size:", 8, 32);
    m_sizeLabel = label(m_fontGroup, "", 72, 32);
    label(m_fontGroup, "Font Color:", 8, 56);
    m_fontColorLabel = label(m_fontGroup, "", 72, 56);
    for (const StyleRow& row : kStyleRows) {
        label(m_fontGroup, row.caption, row.captionLeft, row.top);
        m_styleLabels[std::size_t(row.style)] = label(m_fontGroup, "", row.valueLeft, row.top);
    }
    m_fontButton = speedButton(m_fontGroup, QRect(192, 32, 41, 35), kFontPicture, 32);
    showFontSettings();
}

// The memo and link getters are defined here because the header only declares ValueMemo and
// LinkLabel; converting to the Qt base class needs the full type.
QTextEdit* LayoutPage::borderMemo() const {
    return m_borderMemo;
}
QTextEdit* LayoutPage::cellPaddingMemo() const {
    return m_cellPaddingMemo;
}
QTextEdit* LayoutPage::cellSpacingMemo() const {
    return m_cellSpacingMemo;
}
QLabel* LayoutPage::linkLabel() const {
    return m_linkLabel;
}

// The two radio buttons exclude each other, so asking one of them is enough.
HtmlLayout LayoutPage::layout() const {
    return m_tableRadio->isChecked() ? HtmlLayout::Table : HtmlLayout::Text;
}

// Returns a snapshot, not a live view: later edits on the page do not reach it. The values are
// collected in text mode too, since disabling the group does not clear them.
HtmlTableSettings LayoutPage::tableSettings() const {
    HtmlTableSettings s;
    s.tableName = platform::fromQt(m_tableNameEdit->text());
    s.border = m_borderMemo->value();
    s.cellPadding = m_cellPaddingMemo->value();
    s.cellSpacing = m_cellSpacingMemo->value();
    s.backgroundColor = m_colors[index(TableColor::Background)];
    s.borderColorDark = m_colors[index(TableColor::BorderDark)];
    s.borderColorLight = m_colors[index(TableColor::BorderLight)];
    return s;
}

// The table group is disabled as a whole in text mode, its values kept.
void LayoutPage::onTableToggled(bool selected) {
    if (selected)
        m_tableGroup->setEnabled(true);
}

void LayoutPage::onTextToggled(bool selected) {
    if (selected)
        m_tableGroup->setEnabled(false);
}

// A dialog that is not confirmed leaves both the stored colour and its label untouched. The stored
// string is changed first and the label is set from it, so the two cannot differ.
void LayoutPage::pickColor(TableColor color) {
    if (!m_colorDialog.execute(window()))
        return;
    m_colors[index(color)] = colorToHtml(m_colorDialog.color());
    setCaption(colorLabel(color), m_colors[index(color)]);
}

// The dialog opens on the face the page holds, with the size, styles and colour of its own
// last confirmed use.
void LayoutPage::onChooseFont() {
    // A copy, so that only the face is replaced before the font is handed back to the dialog.
    platform::FontChoice start = m_fontDialog.font();
    start.name = m_font.fontFace;
    m_fontDialog.setFont(start);
    if (!m_fontDialog.execute(window()))
        return;
    const platform::FontChoice& chosen = m_fontDialog.font();
    // The values fill ConfirmedFont by position. The three style flags are all bool, so swapping
    // two of them would still compile and would set the wrong tags. The colour is resolved here
    // because colorToHtml accepts plain RGB values only.
    applyConfirmedFont({chosen.name, chosen.size, chosen.weight, chosen.italic, chosen.underline,
                        chosen.strikeOut, platform::colorToRgb(chosen.color)},
                       m_font);
    showFontSettings();
}

// Must run after each change of m_font, as the labels do not follow it by themselves. The face may
// be shortened for its label, while m_font keeps it whole for the output.
void LayoutPage::showFontSettings() {
    setCaption(m_faceLabel, faceCaption(m_font.fontFace));
    setCaption(m_sizeLabel, m_font.htmlFontSize);
    setCaption(m_fontColorLabel, m_font.fontColor);
    for (const StyleRow& row : kStyleRows)
        setCaption(styleLabel(row.style), hasStyle(m_font, row.style) ? "True" : "False");
}

} // namespace html_wizard
