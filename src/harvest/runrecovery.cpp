#include "runrecovery.h"

#include "conditioncheck.h"
#include "journaledexport.h"

#include "extract/fieldcleanup.h"
#include "journal/journalfolder.h"
#include "journal/journalwriter.h"
#include "store/savedlistingstore.h"
#include "store/sharedstorelink.h"
#include "store/sharedstoretexts.h"
#include "store/storetexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

bool fits(const JournalSummary &journal, JournalPick pick)
{
    if (pick == JournalPick::Savable)
        return journal.allRecords() > 0;
    return !journal.end || journal.end->outcome != RunOutcome::Normal;
}

// In the store of saved listings of the data folder; the result says why
// when the store could not be used.
FileWriteResult recordListings(const QString &dataFolder, const RunExport &exported, const QString &runStart)
{
    SavedListingStore store;
    const FileWriteResult opened = store.open(dataFolder);
    if (!opened.ok)
        return opened;
    return store.record(exported.records, runStart);
}

// A finished run's journal goes; an unfinished run's stays so the run can
// still be continued.
void markRecordsSaved(const JournalSummary &journal)
{
    // A journal with lines that could not be read stays for a look at what
    // it held.
    if (journal.end && journal.end->outcome == RunOutcome::Normal && journal.whole()) {
        QFile::remove(journal.path);
        return;
    }
    JournalWriter writer;
    if (writer.reopen(journal.path).ok)
        writer.writeSynced(JournalSaved{});
}

// The records a journal holds, every page of them, ready for the export;
// they are read from the journal while the file is written.
RunExport journalExport(const JournalSummary &journal)
{
    const SearchConditions &c = journal.start.conditions;
    return RunExport{journalRecords(journal.path), c.columns,         c.withTitle,
                     trimBlanks(c.prefecture),     conditionText(c), journal.allRecords(),
                     journaledWriter(journal)};
}

} // namespace

QList<JournalSummary> journalsOf(const QString &dataFolder, QStringList *unreadable)
{
    QList<JournalSummary> journals;
    const QStringList files = journalFiles(journalFolderOf(dataFolder));
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        if (isJournalInUse(*it))
            continue;
        QString reason;
        if (auto summary = readJournal(*it, JournalScope::EveryPage, {}, &reason))
            journals.append(std::move(*summary));
        else if (unreadable)
            unreadable->append(QDir::toNativeSeparators(*it) + u": "_s + reason);
    }
    return journals;
}

std::optional<JournalSummary> findJournal(const QString &dataFolder, JournalPick pick, const QString &runStart,
                                          QString *reason, JournalKeys *keys)
{
    // Newest first, each read once, up to the one that fits.
    QStringList unreadable;
    const QStringList files = journalFiles(journalFolderOf(dataFolder));
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        if (isJournalInUse(*it))
            continue;
        JournalKeys keysRead;
        JournalSink sink;
        if (keys)
            sink.keys = [&keysRead](const JournalKeys &page) { keysRead.append(page); };
        QString why;
        std::optional<JournalSummary> journal = readJournal(*it, JournalScope::FinishedAreas, sink, &why);
        if (!journal) {
            unreadable.append(QDir::toNativeSeparators(*it) + u": "_s + why);
            continue;
        }
        if ((!runStart.isEmpty() && journal->start.runStart != runStart) || !fits(*journal, pick))
            continue;
        if (keys)
            *keys = std::move(keysRead);
        return journal;
    }
    const QString which = runStart.isEmpty() ? QString() : u"（"_s + runStart + u"）"_s;
    *reason = pick == JournalPick::Continuable ? u"続きをダウンロードできる中断データがありません"_s + which + u"。"_s
                                               : u"保存できる中断データがありません"_s + which + u"。"_s;
    // A journal that cannot be read is left as it is, and said so.
    if (!unreadable.isEmpty())
        *reason += u"\n読み取れない作業ファイルがあります（そのまま残します）:\n"_s + unreadable.join(u'\n');
    return std::nullopt;
}

ExportResult saveRecoveredRecords(const JournalSummary &journal, const QString &dataFolder,
                                  const std::optional<StoreAddress> &sharedStore, const RecoveryHost &host)
{
    const RunExport exported = journalExport(journal);
    QString written;
    const ExportResult result = host.exportRecords(exported, &written);
    if (result != ExportResult::Written)
        return result;
    const QString &runStart = journal.start.runStart;
    const FileWriteResult recorded = recordListings(dataFolder, exported, runStart);
    if (!recorded.ok)
        host.tell(kStoreFailureTitle.toString(), storeRecordFailureText(recorded));
    if (sharedStore) {
        SharedStoreLink link(*sharedStore, dataFolder,
                             [&host](const QString &text) { host.tell(kSharedStoreTitle.toString(), text); });
        link.open();
        link.recordFile(exported.records, runStart, QFileInfo(written).fileName());
    }
    markRecordsSaved(journal);
    return result;
}

} // namespace narute
