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
                                          QString *reason, QStringList *keys = nullptr);

// Every journal of the data folder that no running download holds, newest
// first; journals that cannot be read are passed over, and listed with
// their reason in unreadable when given.
QList<JournalSummary> journalsOf(const QString &dataFolder, QStringList *unreadable = nullptr);

// The records a journal holds, every page of them, ready for the export;
// they are read from the journal while the file is written.
RunExport journalExport(const JournalSummary &journal);

// The journal's records were saved to a file: like a run's, they are
// recorded in the store of saved listings of the data folder, under the
// run's start time. The result says why when the store could not be used.
FileWriteResult recordRecoveredListings(const QString &dataFolder, const RunExport &exported, const QString &runStart);

// The same in the team's shared store, under the written file's name; a
// server out of reach keeps them in the outbox like a run's. What is worth
// telling goes to tell.
void recordRecoveredShared(const StoreAddress &address, const QString &dataFolder, const RunExport &exported,
                           const QString &runStart, const QString &fileName,
                           const std::function<void(const QString &text)> &tell);

// The journal's records were saved: a finished run's journal goes, an
// unfinished run's stays so the run can still be continued, and so does one
// with lines that could not be read.
void journalRecordsSaved(const JournalSummary &journal);

} // namespace narute
