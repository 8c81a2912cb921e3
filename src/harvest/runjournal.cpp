#include "runjournal.h"

#include "harvestcontext.h"
#include "runhost.h"

#include "journal/journalreader.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace narute {

bool RunJournal::start(const QString &folder, const JournalStart &start)
{
    const FileWriteResult created = m_writer.create(folder, start);
    if (!created.ok)
        fail(created);
    m_path = m_writer.path();
    return created.ok;
}

bool RunJournal::resume(const QString &path, const JournalResume &resume)
{
    const FileWriteResult reopened = m_writer.reopen(path);
    if (!reopened.ok) {
        fail(reopened);
        return false;
    }
    m_path = path;
    // Synced on the journal's cadence with the records that follow: the
    // first request of the continuation does not wait for the disk.
    write(resume, false);
    return !m_failed;
}

RecordSource RunJournal::records() const
{
    return m_path.isEmpty() ? RecordSource(m_pending) : journalRecords(m_path, m_pending);
}

void RunJournal::flush()
{
    const ListingAcceptance &acceptance = m_context.acceptance();
    // Once the journal failed, what the run keeps stays here for the export.
    if (m_failed || !m_writer.isOpen())
        return;
    // Nothing new: what was written may still be due for the disk. The keys
    // are not looked at, so the first request does not wait for those a
    // continuation puts back.
    const qsizetype added = acceptance.keysAdded();
    if (m_pending.isEmpty() && added == m_keysWritten) {
        if (const FileWriteResult synced = m_writer.syncIfDue(); !synced.ok)
            fail(synced);
        return;
    }
    // This part of the run's keys follow those put back.
    const DuplicateKeys &keys = acceptance.keys();
    const qsizetype first = keys.size() - added;
    JournalPage page{m_place, m_pages++, m_pending, {}};
    for (qsizetype i = m_keysWritten; i < added; ++i)
        page.keys << keys.at(first + i).toString();
    write(page, false);
    if (m_failed)
        return;
    m_pending.clear();
    m_keysWritten = added;
}

void RunJournal::areaDone(const JournalArea &area)
{
    flush();
    write(area, false);
}

void RunJournal::runEnded(RunOutcome outcome, qint32 total)
{
    flush();
    write(JournalEnd{outcome, total}, true);
}

void RunJournal::markSaved()
{
    write(JournalSaved{}, true);
}

void RunJournal::remove()
{
    if (!m_writer.isOpen())
        return;
    const QString journal = m_writer.path();
    m_writer.close();
    QFile::remove(journal);
}

void RunJournal::write(const JournalEvent &event, bool sync)
{
    if (m_failed || !m_writer.isOpen())
        return;
    const FileWriteResult written = sync ? m_writer.writeSynced(event) : m_writer.write(event);
    if (!written.ok)
        fail(written);
}

void RunJournal::fail(const FileWriteResult &result)
{
    if (m_failed)
        return;
    m_failed = true;
    m_context.downError = true;
    m_host.prompt(Prompt{u"ダウンロードしたデータを作業ファイルに書き込めませんでした。\r\n"
                         u"ダウンロードを終了します。ここまでのデータは失われていません。\r\n\r\n"_s
                             + QDir::toNativeSeparators(result.path) + u"\r\n"_s + result.reason,
                         u"作業ファイル書き込みエラー"_s, PromptIcon::Critical, PromptButtons::Ok});
}

} // namespace narute
