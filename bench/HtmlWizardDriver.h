// The HTML wizard as its user drives it: its buttons clicked, names typed, files chosen through
// the scripted file dialog. Benchmarks see the wizard only through this, so that they follow
// the wizard's restructuring in one place.
#pragma once

#include <memory>
#include <string>

class QPlainTextEdit;
class QWidget;

namespace html_wizard {
class HtmlWizard;
}
namespace platform {
class StringList;
}

namespace bench {

class HtmlWizardDriver {
public:
    // The wizard of `playlist`, its settings kept in `settingsFile`; not shown yet.
    HtmlWizardDriver(const platform::StringList& playlist, const std::string& settingsFile);
    ~HtmlWizardDriver();
    HtmlWizardDriver(const HtmlWizardDriver&) = delete;
    HtmlWizardDriver& operator=(const HtmlWizardDriver&) = delete;

    QWidget* window() const;
    // The memo that shows an existing file's text.
    QPlainTextEdit* memo() const;

    // Shown anew on its first page; "Create new file:" with `target` typed; Next; the table or
    // the text layout chosen.
    void prepareNewFile(const std::string& target, bool table);
    // "&Save": the page written and the wizard closed.
    void save();
    // Shown anew on its first page with "Use an existing file:" chosen.
    void prepareExistingFile();
    // That choice's browse button, `file` chosen in its dialog.
    void chooseExistingFile(const std::string& file);

private:
    void showAnew();

    std::unique_ptr<html_wizard::HtmlWizard> m_wizard;
};

} // namespace bench
