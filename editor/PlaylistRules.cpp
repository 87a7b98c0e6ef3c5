/*
 * Works out names and indexes for playlist commands without keeping any state; only the toolbar
 * add changes the list it is handed.
 */
#include "PlaylistRules.h"

namespace editor {

std::string extractExtension(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return "Error";
    return std::string(name.substr(dot + 1));
}

std::string playlistSaveTarget(std::string_view chosen) {
    std::string target(chosen);
    if (extractExtension(chosen) != "m3u")
        target += ".m3u";
    return target;
}

bool saveAsksForName(const CurrentFile& file) {
    return file.saveMarker == kSaveMarker;
}

void appendForToolbarAdd(platform::StringList& playlist, const std::vector<std::string>& files) {
    const std::size_t n = playlist.count();
    const std::size_t k = files.size();
    for (const auto& file : files)
        playlist.append(file);
    // A single file has nothing to swap, and with n and k both 0 the index n + k - 1 would wrap.
    if (k < 2)
        return;
    playlist.move(n, n + k - 1);
    // With n = 2 and files a, b, c, the first move leaves b, c, a; this takes c from 3 to 2,
    // giving c, b, a.
    playlist.move(n + k - 2, n);
}

std::size_t moveUpTarget(std::size_t index, std::size_t count) {
    return index == 0 ? count - 1 : index - 1;
}

std::size_t moveDownTarget(std::size_t index, std::size_t count) {
    return index + 1 == count ? 0 : index + 1;
}

} // namespace editor
