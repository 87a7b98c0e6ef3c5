/*
 * Gives the wizard tests one fixture that drives the real window through its own buttons, while
 * file dialogs and message boxes are answered and recorded by the seams. Settings that should be
 * read at the start are written first; then Show builds the wizard on first use, and the browse
 * helpers queue an answer and click. The page accessors reach through the wizard pointer, so they
 * need Create or Show before them. The Expect helpers then compare the widgets and the recorded
 * requests with the state a test names.
 */
#pragma once

// The wizard built as the program builds it, with its settings file in a folder of the test's
// own, and what its tests ask of it again and again.
#include "Seams.h"
#include "TempDir.h"
#include "editor/html_wizard/FileTextEdit.h"
#include "editor/html_wizard/HtmlWizard.h"
#include "editor/html_wizard/LayoutPage.h"
#include "editor/html_wizard/TargetPage.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace html_wizard::wizard_test {

using platform::FileDialogAnswer;
using platform::fileDialogSeam;
using platform::messageBoxSeam;
using platform::MsgAnswer;

inline const char* const kMakerEmail = "maker@example.test";

// File names take the conversion meant for names, while label texts below take the general one, so
// the overload follows from the widget passed.
inline std::string TextOf(const QLineEdit* edit) {
    return platform::fileNameFromQt(edit->text());
}
inline std::string TextOf(const QLabel* label) {
    return platform::fromQt(label->text());
}
// A text of `count` lines, "line 1" and so on, each ending in CR LF.
inline std::string Lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

class WizardFixture : public testsupport::SeamTest {
protected:
    // The window goes here, before the destructors of the fixture and its base run.
    void TearDown() override { wizard.reset(); }

    HtmlWizard& Create() {
        // A second call replaces the wizard: the new one is built before the old one is destroyed,
        // and references to the old one end there.
        wizard = std::make_unique<HtmlWizard>(playlist, WizardSetup{ConfigPath(), kMakerEmail});
        return *wizard;
    }
    HtmlWizard& Show() {
        // Keeps a wizard that a test has already made with Create, so calling Show again only
        // shows the same window.
        if (!wizard)
            Create();
        wizard->show();
        return *wizard;
    }
    std::string ConfigPath() const { return dir.file("config.ini"); }
    TargetPage& Target() const { return wizard->targetPage(); }
    LayoutPage& Layout() const { return wizard->layoutPage(); }

    // A press of a browse button whose dialog returns `chosen`.
    void Browse(QToolButton* button, const std::string& chosen) {
        // Queued before the click, because the click itself asks for the file.
        fileDialogSeam().queueAnswer(FileDialogAnswer::accept({chosen}));
        button->click();
    }
    // Existing-file mode with `name` (in the test folder) loaded.
    void LoadExisting(const std::string& name, const std::string& bytes) {
        // The file is written first, so the page finds it and has no reason to ask whether to
        // create it. The mode comes next, because the button does nothing in new-file mode.
        testsupport::writeBytes(dir.file(name), bytes);
        if (!Target().existingFileRadio()->isChecked())
            Target().existingFileRadio()->click();
        Browse(Target().browseExistingButton(), dir.file(name));
    }
    std::string MemoText() const { return Target().existingLines().text(); }
    void PlaceCaret(int line, int column) {
        QTextCursor c(Target().existingTextEdit()->document()->findBlockByNumber(line));
        // Both numbers count from 0. The cursor steps right character by character from the start
        // of the line, so a column beyond the line's length runs on into the next line.
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
        Target().existingTextEdit()->setTextCursor(c);
    }
    void ExpectModeState(bool newMode) {
        const TargetPage& t = Target();
        EXPECT_EQ(t.newFileRadio()->isChecked(), newMode);
        EXPECT_EQ(t.existingFileRadio()->isChecked(), !newMode);
        EXPECT_EQ(t.mode() == HtmlFileMode::NewFile, newMode);
        EXPECT_EQ(t.newFileNameEdit()->isEnabled(), newMode);
        EXPECT_EQ(t.existingFileNameEdit()->isEnabled(), !newMode);
        EXPECT_EQ(t.caretLabel()->isEnabled(), !newMode);
        EXPECT_EQ(t.existingTextEdit()->isEnabled(), !newMode);
        // The fields of the mode that is off must be empty as well as disabled. The text of
        // existing-file mode is left to the caller, who knows which file was loaded.
        if (newMode) {
            EXPECT_EQ(TextOf(t.existingFileNameEdit()), "");
            EXPECT_EQ(t.existingTextEdit()->toPlainText(), QString());
        } else {
            EXPECT_EQ(TextOf(t.newFileNameEdit()), "");
        }
    }
    void ExpectPage(int page) {
        EXPECT_EQ(wizard->currentPage(), page);
        // Page 0 is the target page and page 1 the layout page. Visibility holds only for a wizard
        // that has been shown, so Create alone is not enough here.
        EXPECT_EQ(Target().isVisible(), page == 0);
        EXPECT_EQ(Layout().isVisible(), page == 1);
        EXPECT_TRUE(wizard->exitButton()->isEnabled());
        EXPECT_EQ(wizard->nextButton()->isEnabled(), page == 0);
        EXPECT_EQ(wizard->backButton()->isEnabled(), page == 1);
        EXPECT_EQ(wizard->saveButton()->isEnabled(), page == 1);
    }
    void ExpectMessage(const std::string& text) {
        const auto& requests = messageBoxSeam().requests();
        // Stops before back() is called on an empty list. Only the latest request is compared, so
        // earlier ones may stand before it.
        ASSERT_FALSE(requests.empty());
        const auto& m = requests.back();
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.caption, "Morvane 1.6");
        EXPECT_EQ(m.icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(m.buttons, platform::MsgButtons::Ok);
    }

    // Members are destroyed in reverse order, so a wizard still alive goes before the playlist and
    // the folder it was built on.
    testsupport::TempDir dir;
    platform::StringList playlist;
    std::unique_ptr<HtmlWizard> wizard;
};

} // namespace html_wizard::wizard_test
