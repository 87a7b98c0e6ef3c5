#pragma once

#include "HtmlSettings.h"

#include <optional>
#include <string>
#include <string_view>

// The rules of the wizard's target page, without widgets.
namespace html_wizard {

// The target of a chosen name: the name itself when its extension is exactly ".htm" or ".html"
// (case counts), else the name followed by ".htm". A dot in a folder's name is no extension.
std::string htmlTargetName(std::string_view chosen);

// Where choosing a target with a browse button leads. A target that exists is edited in
// existing-file mode, one that does not is written anew in new-file mode; when that is not the
// mode of the button, the user is asked first, and the answer No ends the choice.
struct TargetChoice {
    HtmlFileMode mode;
    std::optional<std::string_view> question;
};
TargetChoice chooseTarget(HtmlFileMode buttonMode, bool targetExists);

// What "&Next" says when the mode's target name is empty; nothing when there is a name.
std::optional<std::string_view> missingTargetMessage(HtmlFileMode mode,
                                                     std::string_view targetName);

} // namespace html_wizard
