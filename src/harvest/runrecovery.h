#pragma once

#include "runhost.h"

#include "journal/journalreader.h"
#include "store/storeaddress.h"
#include "io/filewriteresult.h"

#include <QString>

#include <functional>
#include <optional>

namespace narute {

// Which journals of the data folder a caller is after.
enum class JournalPick {
    Continuable, // a run that was stopped, failed or cut off, to continue
    Savable,     // any run with records still in a journal, to save them
};

// The newest journal of the data folder that no running download holds and
// that fits pick; with runStart given, the one whose run started then (as
// its history entry says). Nothing when there is none; reason says why.
// keys, when given, gets the duplicate keys of the areas it read whole, from
// the same reading (what a continuation needs).
std::optional<JournalSummary> findJournal(const QString &dataFolder, JournalPick pick, const QString &runStart,
                                          QString *reason, JournalKeys *keys = nullptr);

// Every journal of the data folder that no running download holds, newest
// first; journals that cannot be read are passed over, and listed with
// their reason in unreadable when given.
QList<JournalSummary> journalsOf(const QString &dataFolder, QStringList *unreadable = nullptr);

// What saving a journal's records needs from the program that does it.
struct RecoveryHost
{
    // Offers the records for saving, as a run's are; the file written in
    // *writtenPath.
    std::function<ExportResult(const RunExport &exported, QString *writtenPath)> exportRecords;
    // Tells what is worth telling, under a title, in the program's own way.
    std::function<void(const QString &title, const QString &text)> tell;
};

// Saves the journal's records to a file. Once it is written, the listings
// are recorded like a run's: in the store of saved listings of the data
// folder under the run's start time, and in the team's shared store, when
// one is given, under the written file's name (a server out of reach keeps
// them in the outbox). Then a finished run's journal goes; an unfinished
// run's stays so the run can still be continued, and so does one with lines
// that could not be read. Returns what came of the export.
ExportResult saveRecoveredRecords(const JournalSummary &journal, const QString &dataFolder,
                                  const std::optional<StoreAddress> &sharedStore, const RecoveryHost &host);

} // namespace narute
