#include "FileCommands.h"

#include "PlaylistRules.h"
#include "PlaylistView.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "platform/PathName.h"
#include "platform/ScopeExit.h"

namespace editor {

FileCommands::FileCommands(QWidget& owner, PlaylistDocument& document, PlaylistView& view)
    : m_owner(owner), m_document(document), m_view(view) {
    m_openDialog.setFilter("Playlist Files (*.m3u)|*.m3u");
    m_openDialog.setOptions(platform::DialogOption::HideReadOnly |
                            platform::DialogOption::EnableSizing);
    m_saveDialog.setFilter("Playlist File (*.m3u)|*.m3u");
    m_saveDialog.setOptions(
        platform::DialogOption::OverwritePrompt | platform::DialogOption::CreatePrompt |
        platform::DialogOption::HideReadOnly | platform::DialogOption::EnableSizing);
    // The prompts ask about the file that will really be written, ".m3u" appended.
    m_saveDialog.setNameToJudge(
        [](const std::string& chosen) { return playlistSaveTarget(chosen); });
}

void FileCommands::newPlaylist() {
    // The rows are rebuilt however the command leaves.
    const platform::ScopeExit rebuild([this] { m_view.rebuild(); });
    m_document.currentFile = CurrentFile{};
    m_document.playlist.clear();
}

// The load replaces the playlist only once the whole file is read, so a failed load leaves
// the playlist, and with it the view, as they were. A file holding NUL bytes is refused with
// the window's own word, as the HTML wizard refuses one: a Save would destroy what the list
// could not hold.
void FileCommands::load(const std::string& path) {
    try {
        m_document.playlist.loadFromFile(path);
    } catch (const platform::NulBytesError& refused) {
        platform::MessageBox::show(&m_owner, refused.what(), "Morvane",
                                   platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
        return;
    }
    const platform::ScopeExit rebuild([this] { m_view.rebuild(); });
    m_document.currentFile = CurrentFile{path, ""};
}

void FileCommands::openFromToolbar() {
    m_openDialog.setInitialDir(m_document.openDir);
    if (!m_openDialog.execute(&m_owner))
        return;
    const std::string chosen = m_openDialog.fileName();
    m_document.openDir = platform::folderOf(chosen);
    load(chosen);
}

void FileCommands::openFromMenu() {
    m_openDialog.setFileName({});
    m_openDialog.execute(&m_owner);
    // A cancel shows as the name left empty.
    if (m_openDialog.fileName().empty())
        return;
    load(m_openDialog.fileName());
}

void FileCommands::saveUnder(const std::string& chosen) {
    const std::string target = playlistSaveTarget(chosen);
    m_document.playlist.saveToFile(target);
    m_document.currentFile = CurrentFile{target, ""};
}

void FileCommands::save() {
    if (!saveAsksForName(m_document.currentFile)) {
        m_document.playlist.saveToFile(m_document.currentFile.playlistPath);
        return;
    }
    if (!m_saveDialog.execute(&m_owner))
        return;
    saveUnder(m_saveDialog.fileName());
}

void FileCommands::saveAs() {
    m_saveDialog.setFileName({});
    m_saveDialog.execute(&m_owner);
    if (m_saveDialog.fileName().empty())
        return;
    saveUnder(m_saveDialog.fileName());
}

} // namespace editor
