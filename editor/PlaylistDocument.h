#pragma once

#include "platform/StringList.h"

#include <string>

namespace editor {

// The marker of a playlist that has no file yet: Save then asks for a name.
inline constexpr char kSaveMarker[] = "Save";

// The record of the file that the playlist belongs to: no file (path empty, marker "Save") or
// has file (the path, marker empty).
struct CurrentFile {
    std::string playlistPath;
    std::string saveMarker = kSaveMarker;
    bool operator==(const CurrentFile&) const = default;
};

// What the main window edits: the playlist, the file it belongs to, and the folders that the
// toolbar's Open and Add remember (each ends in "/" or is empty).
struct PlaylistDocument {
    platform::StringList playlist;
    CurrentFile currentFile;
    std::string openDir;
    std::string addDir;
};

} // namespace editor
