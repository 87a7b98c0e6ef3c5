/*
 * Shows a font dialog built from plain Qt widgets and copies what the user confirmed into the font
 * held by FontDialog. The FontChooser constructor fills the controls from that font before it
 * connects their signals; afterwards a change of face rebuilds the style list, and a change in any
 * control redraws the sample. After OK, chosen reads the controls into an answer, which
 * FontDialog::execute stores. A scripted seam can supply that answer instead, without a chooser.
 * The colour takes a separate path: it counts only when the user picked one in the list.
 */
#include "FontDialog.h"

#include "ColorDialog.h"
#include "Modal.h"
#include "Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {
constexpr int kMaxFaceLength = 31; // the system's limit for a face name
// The same number as kColorRole below; they never meet, as one is read from the style list and the
// other from the colour list.
constexpr int kWeightRole = Qt::UserRole;
constexpr int kSlantRole = Qt::UserRole + 1; // the QFont::Style of a style
constexpr int kColorRole = Qt::UserRole;     // of the colour list

// The families of the screen's fonts, each once by its name. Where two foundries ship a family
// of one name, Qt lists it once per foundry with the foundry in brackets ("URW Gothic [urw]"),
// which is no face name a browser knows.
QStringList familyNames() {
    // Strips one bracketed suffix at the very end, with the blank before it: "URW Gothic [urw]"
    // becomes "URW Gothic"; brackets in the middle stay.
    static const QRegularExpression foundry(QStringLiteral(R"( \[[^\[\]]*\]$)"));
    QStringList names;
    for (QString family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            names << family.remove(foundry);
    names.sort(Qt::CaseInsensitive);
    // Needed after the stripping, when the entries of two foundries have become the same name.
    names.removeDuplicates();
    return names;
}

// Oblique and italic both count. An item without slant data reads as 0, which is StyleNormal, so
// it is upright.
bool isSlanted(const QVariant& slant) {
    return QFont::Style(slant.toInt()) != QFont::StyleNormal;
}

QIcon swatch(const QColor& color) {
    QPixmap pixmap(24, 12);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Our own font dialog: Qt's font dialog has neither a colour list nor a way to tell whether
// a colour was chosen.
class FontChooser : public QDialog {
public:
    // Order matters: updateSample and fillStyles read the other controls, so these exist and hold
    // their start values before the first call near the end. The widgets belong to the dialog as
    // their Qt parent, which deletes them.
    FontChooser(QWidget* parent, const FontChoice& font) : QDialog(parent) {
        setWindowTitle(QStringLiteral("Font"));
        setWindowModality(Qt::ApplicationModal);

        m_face = new QComboBox(this);
        m_face->setObjectName(QStringLiteral("FontFace"));
        m_face->setEditable(true);
        m_face->setInsertPolicy(QComboBox::NoInsert);
        m_face->addItems(familyNames());
        // An unknown face gives index -1, which empties the edit field; that is why the text is
        // set afterwards and not before.
        m_face->setCurrentIndex(m_face->findText(toQt(font.name)));
        m_face->setEditText(toQt(font.name)); // a face the system lacks stays as it was given
        m_face->lineEdit()->setMaxLength(kMaxFaceLength);

        m_style = new QComboBox(this);
        m_style->setObjectName(QStringLiteral("FontStyle"));

        m_size = new QComboBox(this);
        m_size->setObjectName(QStringLiteral("FontSize"));
        m_size->setEditable(true);
        for (int points : QFontDatabase::standardSizes())
            m_size->addItem(QString::number(points));
        m_size->setValidator(new QIntValidator(1, 1638, m_size));
        m_size->setEditText(QString::number(font.size));

        m_strikeOut = new QCheckBox(QStringLiteral("Stri&keout"), this);
        m_strikeOut->setObjectName(QStringLiteral("StrikeOut"));
        m_strikeOut->setChecked(font.strikeOut);
        m_underline = new QCheckBox(QStringLiteral("&Underline"), this);
        m_underline->setObjectName(QStringLiteral("Underline"));
        m_underline->setChecked(font.underline);

        m_color = new QComboBox(this);
        m_color->setObjectName(QStringLiteral("FontColor"));
        // A system colour is resolved first, so that it can be matched against the plain RGB
        // values in the list.
        const Color start = colorToRgb(font.color);
        int startIndex = -1;
        for (const NamedColor& c : standardColors()) {
            if (startIndex < 0 && c.color == start)
                startIndex = m_color->count();
            m_color->addItem(swatch(toQColor(c.color)), QString::fromLatin1(c.name),
                             QVariant::fromValue(c.color));
        }
        // A colour outside the sixteen, such as rgb(1, 2, 3), gets a seventeenth entry at index
        // 16, so that the list has something to open on and the sample a colour to draw.
        if (startIndex < 0) {
            startIndex = m_color->count();
            m_color->addItem(swatch(toQColor(start)), QStringLiteral("Custom"),
                             QVariant::fromValue(start));
        }
        m_color->setCurrentIndex(startIndex);

        m_sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
        m_sample->setObjectName(QStringLiteral("Sample"));
        m_sample->setAlignment(Qt::AlignCenter);
        m_sample->setMinimumSize(180, 60);

        auto* faceLabel = new QLabel(QStringLiteral("&Font:"), this);
        faceLabel->setBuddy(m_face);
        auto* styleLabel = new QLabel(QStringLiteral("Font st&yle:"), this);
        styleLabel->setBuddy(m_style);
        auto* sizeLabel = new QLabel(QStringLiteral("&Size:"), this);
        sizeLabel->setBuddy(m_size);
        auto* colorLabel = new QLabel(QStringLiteral("&Color:"), this);
        colorLabel->setBuddy(m_color);

        auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
        auto* effectsLayout = new QVBoxLayout(effects);
        effectsLayout->addWidget(m_strikeOut);
        effectsLayout->addWidget(m_underline);
        effectsLayout->addWidget(colorLabel);
        effectsLayout->addWidget(m_color);

        auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
        auto* sampleLayout = new QVBoxLayout(sampleBox);
        sampleLayout->addWidget(m_sample);

        m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                         Qt::Vertical, this);
        connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* grid = new QGridLayout(this);
        grid->addWidget(faceLabel, 0, 0);
        grid->addWidget(styleLabel, 0, 1);
        grid->addWidget(sizeLabel, 0, 2);
        grid->addWidget(m_face, 1, 0);
        grid->addWidget(m_style, 1, 1);
        grid->addWidget(m_size, 1, 2);
        grid->addWidget(m_buttons, 0, 3, 3, 1, Qt::AlignTop);
        grid->addWidget(effects, 2, 0);
        grid->addWidget(sampleBox, 2, 1, 1, 2);
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 2);

        fillStyles(font.weight, font.italic);
        connect(m_face, &QComboBox::currentTextChanged, this, [this] {
            // The arguments are read from the old style list before fillStyles clears it, so the
            // chosen weight and slant carry over to the new face as nearly as it allows.
            fillStyles(m_style->currentData(kWeightRole).toInt(),
                       isSlanted(m_style->currentData(kSlantRole)));
            faceChanged();
        });
        // activated fires only for the user's own choice, even of the entry already shown, so
        // picking the same colour again counts as a pick while setCurrentIndex above does not.
        connect(m_color, &QComboBox::activated, this, [this] {
            m_colorPicked = true;
            updateSample();
        });
        connect(m_style, &QComboBox::currentIndexChanged, this, &FontChooser::updateSample);
        connect(m_size, &QComboBox::currentTextChanged, this, &FontChooser::updateSample);
        connect(m_strikeOut, &QCheckBox::toggled, this, &FontChooser::updateSample);
        connect(m_underline, &QCheckBox::toggled, this, &FontChooser::updateSample);
        faceChanged();
    }

    // Meant to be called after OK. The size falls back to the one the dialog opened with when the
    // field holds no positive number, for example when it was left empty.
    FontDialogAnswer chosen(const FontChoice& current) const {
        FontDialogAnswer answer;
        answer.face = fromQt(m_face->currentText().left(kMaxFaceLength));
        bool ok = false;
        const int points = m_size->currentText().toInt(&ok);
        answer.size = ok && points > 0 ? points : current.size;
        answer.weight = m_style->currentData(kWeightRole).toInt();
        // An oblique style is the slanted style of its face: it counts as italic.
        answer.italic = isSlanted(m_style->currentData(kSlantRole));
        answer.underline = m_underline->isChecked();
        answer.strikeOut = m_strikeOut->isChecked();
        // Leaves pickedColor unset otherwise, so a system colour in the held font is not replaced
        // by its resolved RGB value.
        if (m_colorPicked)
            answer.pickedColor = m_color->currentData(kColorRole).value<Color>();
        return answer;
    }

private:
    // The styles the face offers; a face the system lacks gets the four usual ones.
    void fillStyles(int weight, bool italic) {
        const QString family = m_face->currentText();
        struct Style {
            QString name;
            int weight;
            QFont::Style slant;
        };
        std::vector<Style> styles;
        for (const QString& name : QFontDatabase::styles(family)) {
            const int w = QFontDatabase::weight(family, name);
            styles.push_back(
                {name, w < 0 ? 400 : w, QFontDatabase::font(family, name, 12).style()});
        }
        if (styles.empty())
            styles = {{QStringLiteral("Regular"), 400, QFont::StyleNormal},
                      {QStringLiteral("Italic"), 400, QFont::StyleItalic},
                      {QStringLiteral("Bold"), 700, QFont::StyleNormal},
                      {QStringLiteral("Bold Italic"), 700, QFont::StyleItalic}};
        // Without it, clear and the first addItem would each change the index and run updateSample
        // on a half-built list. The callers redraw the sample themselves afterwards.
        const QSignalBlocker block(m_style);
        m_style->clear();
        int best = 0;
        int bestDistance = 1 << 20;
        for (const Style& s : styles) {
            const bool slanted = s.slant != QFont::StyleNormal;
            // A wrong slant costs 10000, more than any difference of usual weights, so slant comes
            // before weight. Wanting 700 italic from Regular 400, Bold 700 and Italic 400 gives
            // 10300, 10000 and 300: Italic wins.
            const int distance = std::abs(s.weight - weight) + (slanted == italic ? 0 : 10000);
            // Strictly smaller, so the earlier of two equally near styles stays selected.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = m_style->count();
            }
            m_style->addItem(s.name);
            m_style->setItemData(m_style->count() - 1, s.weight, kWeightRole);
            m_style->setItemData(m_style->count() - 1, int(s.slant), kSlantRole);
        }
        m_style->setCurrentIndex(best);
    }

    void faceChanged() {
        // OK is held back for an empty face only; an unusable size is handled in chosen instead.
        m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_face->currentText().isEmpty());
        updateSample();
    }

    void updateSample() {
        QFont font(m_face->currentText());
        bool ok = false;
        const int points = m_size->currentText().toInt(&ok);
        // Caps the preview only; chosen returns the full size. Entering 200 draws the sample at 72
        // but yields 200.
        if (ok && points > 0)
            font.setPointSize(std::min(points, 72));
        font.setWeight(QFont::Weight(m_style->currentData(kWeightRole).toInt()));
        font.setStyle(QFont::Style(m_style->currentData(kSlantRole).toInt()));
        font.setUnderline(m_underline->isChecked());
        font.setStrikeOut(m_strikeOut->isChecked());
        m_sample->setFont(font);
        QPalette palette = m_sample->palette();
        palette.setColor(QPalette::WindowText,
                         toQColor(m_color->currentData(kColorRole).value<Color>()));
        m_sample->setPalette(palette);
    }

    QComboBox* m_face;
    QComboBox* m_style;
    QComboBox* m_size;
    QCheckBox* m_strikeOut;
    QCheckBox* m_underline;
    QComboBox* m_color;
    QLabel* m_sample;
    QDialogButtonBox* m_buttons;
    // Set by a pick and never cleared; each execute that shows the dialog builds a new chooser, so
    // it covers one use.
    bool m_colorPicked = false;
};
} // namespace

const std::array<NamedColor, 16>& standardColors() {
    static const std::array<NamedColor, 16> colors = {{
        {"Black", rgb(0, 0, 0)},
        {"Maroon", rgb(128, 0, 0)},
        {"Green", rgb(0, 128, 0)},
        {"Olive", rgb(128, 128, 0)},
        {"Navy", rgb(0, 0, 128)},
        {"Purple", rgb(128, 0, 128)},
        {"Teal", rgb(0, 128, 128)},
        {"Gray", rgb(128, 128, 128)},
        {"Silver", rgb(192, 192, 192)},
        {"Red", rgb(255, 0, 0)},
        {"Lime", rgb(0, 255, 0)},
        {"Yellow", rgb(255, 255, 0)},
        {"Blue", rgb(0, 0, 255)},
        {"Fuchsia", rgb(255, 0, 255)},
        {"Aqua", rgb(0, 255, 255)},
        {"White", rgb(255, 255, 255)},
    }};
    return colors;
}

FontDialogSeam& fontDialogSeam() {
    static FontDialogSeam seam;
    return seam;
}

// Returns false and leaves the held font untouched on Cancel. The request passed to the seam is
// the font the chooser would have opened with.
bool FontDialog::execute(QWidget* parent) {
    std::optional<FontDialogAnswer> answer;
    if (FontDialogSeam& seam = fontDialogSeam(); seam.isScripted()) {
        answer = seam.answer(m_font, std::nullopt);
    } else {
        FontChooser chooser(parent, m_font);
        if (execModal(chooser) == QDialog::Accepted)
            answer = chooser.chosen(m_font);
    }
    if (!answer)
        return false;
    m_font.name = answer->face;
    m_font.size = answer->size;
    m_font.weight = answer->weight;
    m_font.italic = answer->italic;
    m_font.underline = answer->underline;
    m_font.strikeOut = answer->strikeOut;
    // No pick keeps the previous colour, including one with the system-colour bit set.
    if (answer->pickedColor)
        m_font.color = *answer->pickedColor;
    return true;
}

} // namespace platform
