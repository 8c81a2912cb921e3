#include "runrecovery.h"

#include "conditioncheck.h"
#include "journaledexport.h"
#include "recordingpass.h"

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
RunExport journalExport(const JournalSummary &journal, const RecordSource &records)
{
    const SearchConditions &c = journal.start.conditions;
    return RunExport{records,         c.columns,        c.withTitle,          trimBlanks(c.prefecture),
                     conditionText(c), journal.allRecords(), journaledWriter(journal)};
}

// The store of saved listings of the data folder, opened once when first
// asked for; the result says why it could not be.
class RecoveryStore
{
public:
    explicit RecoveryStore(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

    // A store that is there already, for the export's reading: a file that
    // cannot be written must not leave a new store behind.
    SavedListingStore *existing()
    {
        if (!m_tried && !SavedListingStore::existsIn(m_dataFolder))
            return nullptr;
        return opened();
    }
    SavedListingStore *opened()
    {
        if (!m_tried)
            m_opening = m_store.open(m_dataFolder);
        m_tried = true;
        return m_opening.ok ? &m_store : nullptr;
    }
    const FileWriteResult &opening() const { return m_opening; }

private:
    QString m_dataFolder;
    SavedListingStore m_store;
    FileWriteResult m_opening;
    bool m_tried = false;
};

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
    const QString &runStart = journal.start.runStart;
    // The export's reading of the journal also records the listings, kept
    // once the file is written.
    RecoveryStore store(dataFolder);
    RecordingPass pass(journalRecords(journal.path), [&store] { return store.existing(); }, runStart,
                       sharedStore.has_value());
    QString written;
    const ExportResult result = host.exportRecords(journalExport(journal, pass.records()), &written);
    if (result != ExportResult::Written) {
        pass.abandon();
        return result;
    }
    const FileWriteResult recorded = store.opened() ? pass.commit(*store.opened()) : store.opening();
    if (!recorded.ok)
        host.tell(kStoreFailureTitle.toString(), storeRecordFailureText(recorded));
    if (sharedStore) {
        SharedStoreLink link(*sharedStore, dataFolder,
                             [&host](const QString &text) { host.tell(kSharedStoreTitle.toString(), text); });
        link.open();
        pass.recordIn(link, QFileInfo(written).fileName());
    }
    markRecordsSaved(journal);
    return result;
}

} // namespace narute
