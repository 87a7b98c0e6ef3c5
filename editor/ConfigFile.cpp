/*
 * Keeps two dialog folders in a settings file beside the program. Reading and writing both derive
 * its path from the running program's path at each call, so a path set earlier in the process
 * decides which file is used.
 */
#include "ConfigFile.h"

#include "PlaylistDocument.h"
#include "platform/IniFile.h"
#include "platform/PathName.h"
#include "platform/RunningProgram.h"

namespace editor {

std::string configFileFor(std::string_view programFile) {
    // No separator is added here: the folder has to come with its own.
    return platform::folderOf(programFile) + "config.ini";
}

void readDialogFolders(PlaylistDocument& document) {
    const platform::IniFile settings(configFileFor(platform::runningProgramPath()));
    document.openDir = settings.readString("Dialogs", "Open", "");
    document.addDir = settings.readString("Dialogs", "Add", "");
}

void writeDialogFolders(const PlaylistDocument& document) {
    platform::IniFile settings(configFileFor(platform::runningProgramPath()));
    settings.writeString("Dialogs", "Open", document.openDir);
    settings.writeString("Dialogs", "Add", document.addDir);
}

} // namespace editor
