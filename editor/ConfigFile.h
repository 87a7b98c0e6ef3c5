#pragma once

#include <string>
#include <string_view>

namespace editor {

struct PlaylistDocument;

// The settings file of a program file: its folder with "config.ini" appended.
std::string configFileFor(std::string_view programFile);

// The folders that the toolbar's Open and Add remember, kept in the running program's settings
// file as the keys "Open" and "Add" of section "Dialogs"; every other line stays as it is.
void readDialogFolders(PlaylistDocument& document);
void writeDialogFolders(const PlaylistDocument& document);

} // namespace editor
