#pragma once

#include "PlaylistDocument.h"
#include "platform/StringList.h"

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// The text after the last "." of the whole name (a "." in a folder part counts too); "Error"
// when the name holds no ".".
std::string extractExtension(std::string_view name);

// The name a playlist save writes: the chosen name, with ".m3u" appended unless its extension
// is exactly "m3u".
std::string playlistSaveTarget(std::string_view chosen);

// Whether Save has to ask for a name: the record still carries the marker "Save".
bool saveAsksForName(const CurrentFile& file);

// Appends the chosen files as the toolbar Add does: in the dialog's order, then the first and
// the last appended entries change places by two moves (take the first to the end, then the
// entry before it to the front of the appended part).
void appendForToolbarAdd(platform::StringList& playlist, const std::vector<std::string>& files);

// Where Move Up and Move Down take the entry at `index` of a list of `count` entries; the ends
// wrap by moving the entry to the other end.
std::size_t moveUpTarget(std::size_t index, std::size_t count);
std::size_t moveDownTarget(std::size_t index, std::size_t count);

} // namespace editor
