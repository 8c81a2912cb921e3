#pragma once

#include "journalcodec.h"

#include "io/filewriteresult.h"
#include "io/openfile.h"

#include <QString>

#include <functional>

namespace narute {

// Writes one run's journal as the run goes: an event per line, each line
// whole or not at all. Every line reaches the operating system at once (a
// crash of the program loses nothing written). Lines reach the disk on a
// cadence: once the lines not synced yet span a second of writing or hold a
// mebibyte, so a power cut loses at most that; the run's end and its save
// are synced at once. A sync per area would cost more than the run itself
// in a run of many small areas. The open journal is locked, which tells
// other programs that its run is still going.
class JournalWriter
{
public:
    static constexpr qint64 kSyncAfterMs = 1000;
    static constexpr qint64 kSyncAfterBytes = 1024 * 1024;
    // A steady clock in milliseconds.
    using Clock = std::function<qint64()>;

    JournalWriter();

    // Makes a new journal in folder (made when missing) and writes its start.
    FileWriteResult create(const QString &folder, const JournalStart &start);
    // Opens an existing journal to continue its run; a last line cut off by
    // a crash is cut away first.
    FileWriteResult reopen(const QString &path);

    // Synced when the cadence says so.
    FileWriteResult write(const JournalEvent &event);
    FileWriteResult writeSynced(const JournalEvent &event);
    // Syncs the lines written since the last sync when the cadence says so:
    // for the moments a run goes on without writing.
    FileWriteResult syncIfDue();

    void setClock(Clock clock) { m_clock = std::move(clock); }
    // How many times the journal was synced to the disk.
    int syncs() const { return m_syncs; }

    // Ends the lock; the file stays.
    void close();

    const QString &path() const { return m_path; }
    bool isOpen() const { return !m_path.isEmpty(); }

private:
    FileWriteResult append(const JournalEvent &event, bool syncNow);
    bool syncDue() const;
    bool sync();
    FileWriteResult failure(const QString &reason);

    OpenFile m_file;
    QString m_path;
    Clock m_clock;
    qint64 m_unsyncedBytes = 0;
    qint64 m_unsyncedSinceMs = 0; // when the first line not synced yet was written
    int m_syncs = 0;
};

} // namespace narute
