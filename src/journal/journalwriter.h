#pragma once

#include "journalcodec.h"

#include "output/filewriteresult.h"
#include "output/openfile.h"

#include <QString>

namespace narute {

// Writes one run's journal as the run goes: an event per line, each line
// whole or not at all. Every line reaches the operating system at once (a
// crash of the program loses nothing written); area ends, the run's end and
// its save are also synced to the disk (a power cut loses at most the area
// being read). The open journal is locked, which tells other programs that
// its run is still going.
class JournalWriter
{
public:
    // Makes a new journal in folder (made when missing) and writes its start.
    FileWriteResult create(const QString &folder, const JournalStart &start);
    // Opens an existing journal to continue its run; a last line cut off by
    // a crash is cut away first.
    FileWriteResult reopen(const QString &path);

    FileWriteResult write(const JournalEvent &event);
    FileWriteResult writeSynced(const JournalEvent &event);

    // Ends the lock; the file stays.
    void close();

    const QString &path() const { return m_path; }
    bool isOpen() const { return !m_path.isEmpty(); }

private:
    FileWriteResult append(const JournalEvent &event, bool sync);
    FileWriteResult failure(const QString &reason);

    OpenFile m_file;
    QString m_path;
};

} // namespace narute
