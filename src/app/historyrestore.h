#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QPlainTextEdit;

namespace narute {

class MainPanel;
class TickList;
struct HistoryEntry;

// Ticks the named rows, each the first row of that name; earlier ticks
// stay. The first row ticked is scrolled to the top.
void tickNamed(TickList &list, const QStringList &names);

// Lsv_Rireki_ItemClick's work: puts what a history entry holds
// (restoredConditionsOf) back into the window through the handlers a user's
// clicks run: search mode and value, industry and its ticks, prefecture and
// ticked municipalities (each list scrolled to its first match), column
// order and switches, options, duplicate rule and industry scope; then
// clears the run log. Names that no longer exist are passed over. A damaged
// entry stops the restore where the damage is found, leaving what was
// restored before; its description is returned.
std::optional<QString> restoreHistoryEntry(MainPanel &panel, QPlainTextEdit &log, const HistoryEntry &entry);

} // namespace narute
