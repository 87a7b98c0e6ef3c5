#include "ExportCommands.h"

#include "ExportRules.h"
#include "platform/Printer.h"
#include "platform/ScopeExit.h"

#include <QFont>

namespace editor {

ExportCommands::ExportCommands(QWidget& owner, const platform::StringList& playlist)
    : m_owner(owner), m_playlist(playlist) {}

void ExportCommands::exportTextFile() {
    m_exportDialog.setFilter("Text Files (*.*)|*.*");
    if (!m_exportDialog.execute(&m_owner))
        return;
    m_playlist.saveToFile(textExportTarget(m_exportDialog.fileName()));
}

void ExportCommands::exportAnyFile() {
    m_exportDialog.setFilter("All Files (*.*)|*.*");
    if (!m_exportDialog.execute(&m_owner))
        return;
    m_playlist.saveToFile(m_exportDialog.fileName());
}

void ExportCommands::print() {
    const platform::ScopeExit emptyOnExit([this] { std::string().swap(m_printBuffer); });

    m_printBuffer = m_playlist.text(); // every entry followed by CR LF
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    platform::printLines(m_printBuffer, printJobTitle(m_printBuffer), font);
}

} // namespace editor
