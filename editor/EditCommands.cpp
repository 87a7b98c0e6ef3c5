/*
 * Carries out the commands that edit the playlist: each takes its input from a dialog or from the
 * view's selection, changes the document's playlist and then has the view rebuilt from it. The
 * selection is read before the change, since row numbers match entries only until then. A
 * cancelled dialog leaves playlist and view untouched.
 */
#include "EditCommands.h"

#include "PlaylistRules.h"
#include "PlaylistView.h"
#include "platform/MessageBox.h"
#include "platform/PathName.h"
#include "platform/ScopeExit.h"

namespace editor {

namespace {
// Labels and pattern lists alternate, split by '|'; inside a list ';' splits the patterns. The
// order of the pairs fixes the filter index that addFromMenu() sets.
const char* const kAddFilter =
    "All Supported Files|*.it;*.xm;*.s3m;*.stm;*.mod;*.mtm;*.dsm;*.voc;*.wav;*.sid;*.dat;*.mid;"
    "*.mpg;*.mp3;*.mp2;*.cda;*.IT;*.XM;*.S3M;*.STM;*.MOD;*.MTM;*.DSM;*.VOC;*.WAV;*.SID;*.DAT;"
    "*.MID;*.MPG;*.MP3;*.MP2;*.CDA;*.as;*.AS;*.wma;*.WMA"
    "|Impulse Tracker Modules (*.it)|*.it;*.IT"
    "|eXtended Modules (*.xm)|*.xm;*.XM;"
    "|Screamtracker Modules (*.s3m;*.stm)|*.s3m;*.stm;*.STM;*.S3M;"
    "|Protracker Modules (*.mod)|*.mod;*.MOD;"
    "|Other Module Types (*.mtm;*.dsm)|*.mtm;*.dsm;*.MTM;*.DSM;"
    "|Creative Labs Voice Files (*.voc)|*.voc;*.VOC;"
    "|Microsoft Waveform Audio Files (*.wav)|*.wav;*.WAV;"
    "|Playsid Files (*.sid;*.dat)|*.sid;*.SID;*.dat;*.DAT;"
    "|MIDI Audio Files (*.mid)|*.mid;*.MID;"
    "|MPEG Audio Files (*.mpg;*.mp2;*.mp3)|*.mpg;*.mp2;*.mp3;*.MPG;*.MP2;*.MP3;"
    "|CDDA Audio Tracks (*.cda)|*.cda;*.CDA;"
    "|AudioSoft Files (*.as)|*.as;*.AS;"
    "|Microsoft Media Audio Files (*.wma)|*.wma;*.WMA";

constexpr platform::DialogOptions kAddOptions =
    platform::DialogOption::AllowMultiSelect | platform::DialogOption::FileMustExist;
} // namespace

EditCommands::EditCommands(QWidget& owner, PlaylistDocument& document, PlaylistView& view)
    : m_owner(owner), m_document(document), m_view(view) {
    m_addDialog.setFilter(kAddFilter);
}

void EditCommands::addFromToolbar() {
    m_addDialog.setOptions(kAddOptions);
    m_addDialog.setInitialDir(m_document.addDir);
    m_addDialog.setFileName({});
    if (!m_addDialog.execute(&m_owner))
        return;
    // Reached only when the dialog was accepted, and done before the append, so the folder is
    // remembered even if appending fails.
    m_document.addDir = platform::folderOf(m_addDialog.fileName());
    // The rows are rebuilt however the command leaves, so the view stays a row-for-row copy
    // even after a failure half way.
    const platform::ScopeExit rebuild([this] { m_view.rebuild(); });
    appendForToolbarAdd(m_document.playlist, m_addDialog.files());
}

void EditCommands::addFromMenu() {
    m_addDialog.setOptions(kAddOptions);
    // Filters count from 1, so this is the first pair of kAddFilter.
    m_addDialog.setFilterIndex(1);
    if (!m_addDialog.execute(&m_owner))
        return;
    const platform::ScopeExit rebuild([this] { m_view.rebuild(); });
    for (const auto& file : m_addDialog.files())
        m_document.playlist.append(file);
}

void EditCommands::removeSelected() {
    const std::vector<bool> remove = m_view.selectedRowFlags();
    const platform::ScopeExit rebuild([this] { m_view.rebuild(); });
    // All flagged entries go in one call, so no index shifts in between: flags false, true, true
    // on A, B, C leave A.
    m_document.playlist.removeFlagged(remove);
}

// `target` gets the selected row and the number of entries and returns the row to move to; it is
// all that differs between up and down.
void EditCommands::moveSelected(std::size_t (*target)(std::size_t, std::size_t)) {
    const RowChoice choice = m_view.singleSelectedRow();
    if (choice.size == RowChoice::Size::None)
        return;
    if (choice.size == RowChoice::Size::Several) {
        platform::MessageBox::show(&m_owner, "Please select only one item!", "Morvane",
                                   platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
        return;
    }
    const std::size_t to = target(choice.row, m_document.playlist.count());
    m_document.playlist.move(choice.row, to);
    m_view.rebuild();
    // Must follow the rebuild, which makes the rows anew. With the moved entry selected again, a
    // repeated command carries the same entry further.
    m_view.selectRow(to);
}

void EditCommands::moveUp() {
    moveSelected(&moveUpTarget);
}

void EditCommands::moveDown() {
    moveSelected(&moveDownTarget);
}

} // namespace editor
