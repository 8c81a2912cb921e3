#pragma once

#include "base/prompt.h"
#include "harvest/runrecovery.h"
#include "journal/journalreader.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

namespace narute {

// The run-log line after the save dialog of a run was cancelled: the records
// stay in the run's journal.
inline constexpr QStringView kSaveLaterLine =
    u"データは保存されていません。履歴一覧の「データを保存」から後で保存できます。";

// The journals of the data folder that the start-up offers to save: runs the
// program left in the middle (no end, no save since), with records, that no
// running download holds. Oldest first, the order the runs were made in.
QList<JournalSummary> recoverableJournals(const QString &dataFolder);

// The start-up question for such a journal: what the run searched, where,
// when it started and how many records it kept. Yes saves them now; where
// the run can be continued, the question says so (see kContinueRunCaption).
Prompt recoveryPrompt(const JournalSummary &journal, bool continuable);
// Before a journal with lines that cannot be read is saved: which line,
// that what can be read is saved, and that the journal stays.
Prompt journalDamagePrompt(const JournalSummary &journal);

// A run's start time as a journal or the history list writes it; the list
// shows leading zeros the journal's text may lack.
QDateTime runStartTime(const QString &text);

// The start times of the history entries whose journal can still be saved
// or continued, and of every entry whose journal is kept.
struct JournalRuns
{
    QSet<QDateTime> savable;
    QSet<QDateTime> continuable;
    QSet<QDateTime> kept;
};
JournalRuns journalRunsOf(const QString &dataFolder);

// The journal of the history entry that started at startTime, as
// findJournal picks it.
std::optional<JournalSummary> journalOfEntry(const QString &dataFolder, const QString &startTime, JournalPick pick,
                                             QString *reason);

// Removes the journals of the data folder that no running download holds.
void removeIdleJournals(const QString &dataFolder);

// The runs whose records removeIdleJournals would take before they were
// ever saved, and how many records they hold.
struct UnsavedRecords
{
    qsizetype runs = 0;
    qint64 records = 0;
};
UnsavedRecords unsavedRecordsOf(const QString &dataFolder);

// The second question of 履歴を削除 when records that were never saved would
// go with the history; No keeps everything.
Prompt unsavedDeletionPrompt(const UnsavedRecords &unsaved);

// The start-up question's third button: the run goes on from the first
// area it did not finish.
inline constexpr QStringView kContinueRunCaption = u"続きをダウンロード";

} // namespace narute
