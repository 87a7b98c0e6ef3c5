/*
 * Lets the user edit a font's face, style, size, effects and colour in a dialog built here, or
 * takes the result from a scripted queue. Execute() hands the current font to FontChooser, which
 * keeps the choice in its widgets while open; Answer() reads them out after OK, and Execute()
 * copies the result into Font. A new face rebuilds the style list, and each changed setting
 * refreshes the sample. The colour travels as an optional value, present when the user picked one,
 * so an untouched system colour survives OK.
 */
#include "FontDialog.h"

#include "ColorDialog.h"
#include "Modal.h"
#include "Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <deque>

namespace platform {

namespace {
struct Script {
    bool scripted = false;
    std::deque<std::optional<FontDialogAnswer>> answers;
    std::vector<TFont> requests;
};
Script& script() {
    static Script s;
    return s;
}

constexpr int MaxFaceLength = 31; // the system's limit for a face name
constexpr int WeightRole = Qt::UserRole;
constexpr int ItalicRole = Qt::UserRole + 1;
// Equal to WeightRole without clashing, as the two belong to different lists. It has to be
// Qt::UserRole because addItem() stores its data argument under that role.
constexpr int ColorRole = Qt::UserRole; // of the colour list

QIcon swatch(const QColor& color) {
    QPixmap pixmap(24, 12);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Our own font dialog: Qt's font dialog has neither a colour list nor a way to tell whether
// a colour was chosen.
class FontChooser : public QDialog {
public:
    // Fills the widgets before connecting them, so the setup sets off no handlers; the closing
    // faceChanged() then brings the OK button and the sample up to date. The widgets must exist by
    // that call, as updateSample() reads nearly all of them.
    FontChooser(QWidget* parent, const TFont& font) : QDialog(parent) {
        setWindowTitle(QStringLiteral("Font"));
        setWindowModality(Qt::ApplicationModal);

        face_ = new QFontComboBox(this);
        face_->setObjectName(QStringLiteral("FontFace"));
        face_->setEditable(true);
        face_->setCurrentFont(QFont(ToQt(font.Name)));
        face_->setEditText(ToQt(font.Name)); // a face the system lacks stays as it was given
        face_->lineEdit()->setMaxLength(MaxFaceLength);

        style_ = new QComboBox(this);
        style_->setObjectName(QStringLiteral("FontStyle"));

        size_ = new QComboBox(this);
        size_->setObjectName(QStringLiteral("FontSize"));
        size_->setEditable(true);
        for (int points : QFontDatabase::standardSizes())
            size_->addItem(QString::number(points));
        // Restricts typing, yet the field can still be left empty; Answer() deals with that.
        size_->setValidator(new QIntValidator(1, 1638, size_));
        size_->setEditText(QString::number(font.Size));

        strikeOut_ = new QCheckBox(QStringLiteral("Stri&keout"), this);
        strikeOut_->setObjectName(QStringLiteral("StrikeOut"));
        strikeOut_->setChecked(font.StrikeOut);
        underline_ = new QCheckBox(QStringLiteral("&Underline"), this);
        underline_->setObjectName(QStringLiteral("Underline"));
        underline_->setChecked(font.Underline);

        color_ = new QComboBox(this);
        color_->setObjectName(QStringLiteral("FontColor"));
        // Resolved so that a system colour can be matched with the list: window text that is black
        // preselects "Black".
        const TColor start = ColorToRGB(font.Color);
        int startIndex = -1;
        for (const NamedColor& c : StandardColors()) {
            // count() before addItem() is the index that the new entry gets.
            if (startIndex < 0 && c.color == start)
                startIndex = color_->count();
            color_->addItem(swatch(ToQColor(c.color)), QString::fromLatin1(c.name),
                            QVariant::fromValue(c.color));
        }
        // A colour outside the standard ones gets an entry of its own, so the list still opens on
        // the font's real colour.
        if (startIndex < 0) {
            startIndex = color_->count();
            color_->addItem(swatch(ToQColor(start)), QStringLiteral("Custom"),
                            QVariant::fromValue(start));
        }
        color_->setCurrentIndex(startIndex);

        sample_ = new QLabel(QStringLiteral("AaBbYyZz"), this);
        sample_->setAlignment(Qt::AlignCenter);
        sample_->setMinimumSize(180, 60);

        auto* faceLabel = new QLabel(QStringLiteral("&Font:"), this);
        faceLabel->setBuddy(face_);
        auto* styleLabel = new QLabel(QStringLiteral("Font st&yle:"), this);
        styleLabel->setBuddy(style_);
        auto* sizeLabel = new QLabel(QStringLiteral("&Size:"), this);
        sizeLabel->setBuddy(size_);
        auto* colorLabel = new QLabel(QStringLiteral("&Color:"), this);
        colorLabel->setBuddy(color_);

        auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
        auto* effectsLayout = new QVBoxLayout(effects);
        effectsLayout->addWidget(strikeOut_);
        effectsLayout->addWidget(underline_);
        effectsLayout->addWidget(colorLabel);
        effectsLayout->addWidget(color_);

        auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
        auto* sampleLayout = new QVBoxLayout(sampleBox);
        sampleLayout->addWidget(sample_);

        buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                        Qt::Vertical, this);
        connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* grid = new QGridLayout(this);
        grid->addWidget(faceLabel, 0, 0);
        grid->addWidget(styleLabel, 0, 1);
        grid->addWidget(sizeLabel, 0, 2);
        grid->addWidget(face_, 1, 0);
        grid->addWidget(style_, 1, 1);
        grid->addWidget(size_, 1, 2);
        grid->addWidget(buttons_, 0, 3, 3, 1, Qt::AlignTop);
        grid->addWidget(effects, 2, 0);
        grid->addWidget(sampleBox, 2, 1, 1, 2);
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 2);

        fillStyles(font.Weight, font.Italic);
        // The weight and slant are read from the old list before fillStyles() clears it, so a bold
        // italic choice carries over to the new face as nearly as that face allows.
        connect(face_, &QComboBox::currentTextChanged, this, [this] {
            fillStyles(style_->currentData(WeightRole).toInt(),
                       style_->currentData(ItalicRole).toBool());
            faceChanged();
        });
        // activated comes from the user's choice, not from setCurrentIndex(), so the preselection
        // does not count as a pick, while choosing the same entry again does.
        connect(color_, &QComboBox::activated, this, [this] {
            colorPicked_ = true;
            updateSample();
        });
        connect(style_, &QComboBox::currentIndexChanged, this, &FontChooser::updateSample);
        connect(size_, &QComboBox::currentTextChanged, this, &FontChooser::updateSample);
        connect(strikeOut_, &QCheckBox::toggled, this, &FontChooser::updateSample);
        connect(underline_, &QCheckBox::toggled, this, &FontChooser::updateSample);
        faceChanged();
    }

    FontDialogAnswer Answer(const TFont& current) const {
        FontDialogAnswer answer;
        answer.face = FromQt(face_->currentText().left(MaxFaceLength));
        bool ok = false;
        const int points = size_->currentText().toInt(&ok);
        // The size falls back when the field holds no positive number: with current.Size 10, an
        // empty field gives 10 and "14" gives 14.
        answer.size = ok && points > 0 ? points : current.Size;
        answer.weight = style_->currentData(WeightRole).toInt();
        answer.italic = style_->currentData(ItalicRole).toBool();
        answer.underline = underline_->isChecked();
        answer.strikeOut = strikeOut_->isChecked();
        // An answer without a colour tells Execute() to keep Font.Color, even though the list
        // shows its resolved value.
        if (colorPicked_)
            answer.pickedColor = color_->currentData(ColorRole).value<TColor>();
        return answer;
    }

private:
    // The styles the face offers; a face the system lacks gets the four usual ones.
    void fillStyles(int weight, bool italic) {
        const QString family = face_->currentText();
        struct Style {
            QString name;
            int weight;
            bool italic;
        };
        std::vector<Style> styles;
        for (const QString& name : QFontDatabase::styles(family)) {
            // weight() is negative when the database knows none; 400, the normal weight, then
            // stands in.
            const int w = QFontDatabase::weight(family, name);
            styles.push_back({name, w < 0 ? 400 : w, QFontDatabase::italic(family, name)});
        }
        if (styles.empty())
            styles = {{QStringLiteral("Regular"), 400, false},
                      {QStringLiteral("Italic"), 400, true},
                      {QStringLiteral("Bold"), 700, false},
                      {QStringLiteral("Bold Italic"), 700, true}};
        // Without the blocker, clear() and the first addItem() would change the current index and
        // run updateSample() on an entry whose weight and slant are not stored yet. The sample is
        // refreshed afterwards through faceChanged().
        const QSignalBlocker block(style_);
        style_->clear();
        int best = 0;
        int bestDistance = 1 << 20;
        for (const Style& s : styles) {
            // The penalty for the wrong slant outweighs weight differences on the usual scale of 1
            // to 1000, so slant is matched first. Asked for 700 italic among Regular 400, Italic
            // 400 and Bold 700, the distances are 10300, 300 and 10000, and Italic wins.
            const int distance = std::abs(s.weight - weight) + (s.italic == italic ? 0 : 10000);
            // Strictly less, so a tie goes to the style listed first: 500 lies as near to 400 as
            // to 600.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = style_->count();
            }
            style_->addItem(s.name);
            style_->setItemData(style_->count() - 1, s.weight, WeightRole);
            style_->setItemData(style_->count() - 1, s.italic, ItalicRole);
        }
        style_->setCurrentIndex(best);
    }

    void faceChanged() {
        // OK stays disabled while the face field is empty, so an accepted answer carries a face
        // text.
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(!face_->currentText().isEmpty());
        updateSample();
    }

    void updateSample() {
        QFont font(face_->currentText());
        bool ok = false;
        const int points = size_->currentText().toInt(&ok);
        // The cap concerns the sample alone: 200 is shown at 72 but returned by Answer() as 200.
        // Without a valid number the sample keeps QFont's default size.
        if (ok && points > 0)
            font.setPointSize(std::min(points, 72));
        font.setWeight(QFont::Weight(style_->currentData(WeightRole).toInt()));
        font.setItalic(style_->currentData(ItalicRole).toBool());
        font.setUnderline(underline_->isChecked());
        font.setStrikeOut(strikeOut_->isChecked());
        sample_->setFont(font);
        QPalette palette = sample_->palette();
        palette.setColor(QPalette::WindowText,
                         ToQColor(color_->currentData(ColorRole).value<TColor>()));
        sample_->setPalette(palette);
    }

    // Plain pointers, as each widget is a child of the dialog and Qt deletes it with its parent.
    QFontComboBox* face_;
    QComboBox* style_;
    QComboBox* size_;
    QCheckBox* strikeOut_;
    QCheckBox* underline_;
    QComboBox* color_;
    QLabel* sample_;
    QDialogButtonBox* buttons_;
    bool colorPicked_ = false;
};
} // namespace

// The order here is the order of the colour list in the dialog.
const std::array<NamedColor, 16>& StandardColors() {
    static const std::array<NamedColor, 16> colors = {{
        {"Black", RGB(0, 0, 0)},
        {"Maroon", RGB(128, 0, 0)},
        {"Green", RGB(0, 128, 0)},
        {"Olive", RGB(128, 128, 0)},
        {"Navy", RGB(0, 0, 128)},
        {"Purple", RGB(128, 0, 128)},
        {"Teal", RGB(0, 128, 128)},
        {"Gray", RGB(128, 128, 128)},
        {"Silver", RGB(192, 192, 192)},
        {"Red", RGB(255, 0, 0)},
        {"Lime", RGB(0, 255, 0)},
        {"Yellow", RGB(255, 255, 0)},
        {"Blue", RGB(0, 0, 255)},
        {"Fuchsia", RGB(255, 0, 255)},
        {"Aqua", RGB(0, 255, 255)},
        {"White", RGB(255, 255, 255)},
    }};
    return colors;
}

void FontDialogSeam::SetScripted(bool scripted) {
    script().scripted = scripted;
}
void FontDialogSeam::SetNextAnswer(std::optional<FontDialogAnswer> answer) {
    script().answers.push_back(std::move(answer));
}
const std::vector<TFont>& FontDialogSeam::Requests() {
    return script().requests;
}
void FontDialogSeam::Clear() {
    script().answers.clear();
    script().requests.clear();
}

bool TFontDialog::Execute(QWidget* parent) {
    Script& s = script();
    std::optional<FontDialogAnswer> answer;
    if (s.scripted) {
        s.requests.push_back(Font);
        // An empty queue and a queued nullopt both count as Cancel.
        if (!s.answers.empty()) {
            answer = std::move(s.answers.front());
            s.answers.pop_front();
        }
    } else {
        FontChooser chooser(parent, Font);
        // Answer() reads the widgets, so it must run while chooser is alive; what it returns
        // outlasts the dialog.
        if (ExecModal(chooser) == QDialog::Accepted)
            answer = chooser.Answer(Font);
    }
    if (!answer)
        return false;
    Font.Name = answer->face;
    Font.Size = answer->size;
    Font.Weight = answer->weight;
    Font.Italic = answer->italic;
    Font.Underline = answer->underline;
    Font.StrikeOut = answer->strikeOut;
    // Without a pick Font.Color stays as it is, so clWindowText goes on following the palette.
    if (answer->pickedColor)
        Font.Color = *answer->pickedColor;
    return true;
}

} // namespace platform
