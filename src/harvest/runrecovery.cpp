#include "runrecovery.h"

#include "conditioncheck.h"

#include "extract/fieldcleanup.h"
#include "journal/journalfolder.h"
#include "journal/journalwriter.h"
#include "store/savedlistingstore.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

bool fits(const JournalSummary &journal, JournalPick pick)
{
    if (pick == JournalPick::Savable)
        return journal.allRecords() > 0;
    return !journal.end || journal.end->outcome != RunOutcome::Normal;
}

} // namespace

QList<JournalSummary> journalsOf(const QString &dataFolder)
{
    QList<JournalSummary> journals;
    const QStringList files = journalFiles(journalFolderOf(dataFolder));
    for (auto it = files.crbegin(); it != files.crend(); ++it) {
        if (isJournalInUse(*it))
            continue;
        QString reason;
        if (auto summary = readJournal(*it, JournalScope::EveryPage, {}, &reason))
            journals.append(std::move(*summary));
    }
    return journals;
}

std::optional<JournalSummary> findJournal(const QString &dataFolder, JournalPick pick, const QString &runStart,
                                          QString *reason)
{
    for (const JournalSummary &journal : journalsOf(dataFolder)) {
        if (!runStart.isEmpty() && journal.start.runStart != runStart)
            continue;
        if (fits(journal, pick))
            return journal;
    }
    const QString which = runStart.isEmpty() ? QString() : u"（"_s + runStart + u"）"_s;
    *reason = pick == JournalPick::Continuable ? u"続きをダウンロードできる中断データがありません"_s + which + u"。"_s
                                               : u"保存できる中断データがありません"_s + which + u"。"_s;
    return std::nullopt;
}

std::optional<RunExport> journalExport(const JournalSummary &journal, QString *reason)
{
    const SearchConditions &c = journal.start.conditions;
    RunExport exported{{}, c.columns, c.withTitle, trimBlanks(c.prefecture), conditionText(c), 0};
    const JournalSink sink{[&exported](const RecData &record) { exported.records.append(record); }, {}};
    if (!readJournal(journal.path, JournalScope::EveryPage, sink, reason))
        return std::nullopt;
    exported.count = qint32(exported.records.size());
    return exported;
}

StoreResult recordRecoveredListings(const QString &dataFolder, const RunExport &exported, const QString &runStart)
{
    SavedListingStore store;
    const StoreResult opened = store.open(dataFolder);
    if (!opened.ok)
        return opened;
    return store.record(std::span<const RecData>(exported.records.constData(), size_t(exported.records.size())),
                        runStart);
}

void journalRecordsSaved(const JournalSummary &journal)
{
    if (journal.end && journal.end->outcome == RunOutcome::Normal) {
        QFile::remove(journal.path);
        return;
    }
    JournalWriter writer;
    if (writer.reopen(journal.path).ok)
        writer.writeSynced(JournalSaved{});
}

} // namespace narute
