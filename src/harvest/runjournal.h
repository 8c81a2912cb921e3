#pragma once

#include "extract/recordsource.h"
#include "journal/journalwriter.h"

#include <QList>
#include <QString>

namespace narute {

class HarvestContext;
class RunHost;

// The journal of the download being run: the records it keeps reach the
// operating system before the next request goes out, so a crash of the
// program loses at most the page being read, and the disk on the journal's
// cadence (see JournalWriter). A journal that cannot be written ends the run as an error,
// once, with its path and the reason; what it already holds stays.
class RunJournal
{
public:
    RunJournal(HarvestContext &context, RunHost &host) : m_context(context), m_host(host) {}

    // A new run: a new journal in folder.
    bool start(const QString &folder, const JournalStart &start);
    // A continued run: the journal it continues, from a new start time.
    bool resume(const QString &path, const JournalResume &resume);

    // The area whose records follow.
    void enterArea(JournalPlace place) { m_place = place; }
    // A record kept for good; written at the next flush, or kept here when
    // the journal cannot take it.
    void keep(const RecData &record) { m_pending.append(record); }
    // Writes what was kept since the last flush (with the duplicate keys
    // added meanwhile), ahead of every request; syncs what is due.
    void flush();
    // The area was read to its end.
    void areaDone(const JournalArea &area);
    void runEnded(RunOutcome outcome, qint32 total);
    // The records were written to a file; the journal stays, so the run
    // can still be continued.
    void markSaved();
    // An event of the export, synced.
    void markExport(const JournalEvent &event) { write(event, true); }
    // Nothing is left to save or continue: the journal goes.
    void remove();

    const QString &path() const { return m_writer.path(); }
    // How many of the kept records reached the journal: those it could not
    // take stay here, and none reached a journal that never opened.
    qint32 holding(qint32 kept) const { return m_path.isEmpty() ? 0 : kept - qint32(m_pending.size()); }

    // Every record the run kept, read back from the journal, followed by
    // those the journal could not take after it failed.
    RecordSource records() const;

private:
    void write(const JournalEvent &event, bool sync);
    void fail(const FileWriteResult &result);

    HarvestContext &m_context;
    RunHost &m_host;
    JournalWriter m_writer;
    QString m_path; // stays when the writer closes
    JournalPlace m_place;
    QList<RecData> m_pending;
    qsizetype m_keysWritten = 0; // of the keys this part of the run added
    int m_pages = 0;
    bool m_failed = false;
};

} // namespace narute
