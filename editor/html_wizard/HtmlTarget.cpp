/*
 * Works out the file name, the mode and the message that follow from a chosen target; whether the
 * file exists is told by the caller.
 */
#include "HtmlTarget.h"

#include "platform/PathName.h"

namespace html_wizard {

std::string htmlTargetName(std::string_view chosen) {
    const std::string_view extension = platform::extensionOf(chosen);
    std::string target(chosen);
    // The comparison is exact, so "page.HTML" becomes "page.HTML.htm".
    if (extension != ".htm" && extension != ".html")
        target += ".htm";
    return target;
}

TargetChoice chooseTarget(HtmlFileMode buttonMode, bool targetExists) {
    const HtmlFileMode mode = targetExists ? HtmlFileMode::ExistingFile : HtmlFileMode::NewFile;
    // When the new-file button meets a file that exists, the modes differ: ExistingFile is
    // returned together with a question, to be put to the user before the mode is used.
    if (mode == buttonMode)
        return {mode, std::nullopt};
    return {mode, targetExists
                      ? "This file does already exists. \nDo you want to add the html code into "
                        "this file?"
                      : "This file doesn't exists. \nDo you want to create a new html file?"};
}

std::optional<std::string_view> missingTargetMessage(HtmlFileMode mode,
                                                     std::string_view targetName) {
    if (!targetName.empty())
        return std::nullopt;
    return mode == HtmlFileMode::NewFile ? "Please enter a new filename." : "Please select a file!";
}

} // namespace html_wizard
