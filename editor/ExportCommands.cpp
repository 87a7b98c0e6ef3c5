/*
 * Saves the playlist to a chosen file or prints it. Both exports share one dialog and set its
 * filter each time. Events can arrive while a job prints, so m_printing turns away a second job
 * and makes holdsClose() put off a close, which the cleanup in print() then carries out.
 */
#include "ExportCommands.h"

#include "ExportRules.h"
#include "platform/DisplayEncoding.h"
#include "platform/Printer.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"

#include <QFont>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace editor {

namespace {
// The job's name as the user reads it: each of its lines, or the start of one, shown as the
// whole entry it comes from is shown.
QString shownTitle(std::string_view title, const platform::StringList& playlist) {
    QString shown;
    // The title is the start of the entries joined by CR LF, so it is used up entry by entry. For
    // entries "abc" and "defgh", the title "abc", CR LF, "de" gives "abc" and the break, then
    // "de", and the loop ends.
    for (std::size_t i = 0; !title.empty() && i < playlist.count(); ++i) {
        const std::string_view entry = playlist[i];
        const std::string_view part = title.substr(0, std::min(title.size(), entry.size()));
        const QString line = platform::displayText(entry);
        // Bytes and shown characters differ in UTF-8: an "é" has two bytes but one QString unit,
        // so the cut is measured on the shown part. Otherwise one byte counts as one character.
        shown += platform::displayEncodingOf(entry) == platform::DisplayEncoding::Utf8
                     ? line.left(platform::displayText(part).size())
                     : line.left(static_cast<qsizetype>(part.size()));
        title.remove_prefix(part.size());
        // The title may end before or inside the line break, leaving fewer than two characters.
        const std::string_view lineBreak = title.substr(0, std::min<std::size_t>(title.size(), 2));
        shown += QString::fromLatin1(lineBreak.data(), static_cast<qsizetype>(lineBreak.size()));
        title.remove_prefix(lineBreak.size());
    }
    return shown;
}
} // namespace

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

bool ExportCommands::holdsClose() {
    if (m_printing)
        m_closeWhenPrinted = true;
    return m_printing;
}

void ExportCommands::print() {
    if (m_printing)
        return;
    m_printing = true;
    // Runs however print() is left, so a failed job cannot leave the window unable to close.
    const platform::ScopeExit endOfJob([this] {
        // The swap gives the memory back; clear() could keep it.
        std::string().swap(m_printBuffer);
        m_printing = false;
        // The close asked for meanwhile comes once the job is done.
        if (std::exchange(m_closeWhenPrinted, false))
            QMetaObject::invokeMethod(&m_owner, &QWidget::close, Qt::QueuedConnection);
    });

    m_printBuffer = m_playlist.text(); // every entry followed by CR LF
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    platform::printLines(
        m_playlist.count(), [this](std::size_t i) { return platform::displayText(m_playlist[i]); },
        shownTitle(printJobTitle(m_printBuffer), m_playlist), font);
}

} // namespace editor
