#include "journalwriter.h"

#include "journalfolder.h"

#include <QDir>
#include <QFile>

namespace narute {

FileWriteResult JournalWriter::create(const QString &folder, const JournalStart &start)
{
    close();
    if (!QDir().mkpath(folder))
        return FileWriteResult::failure(folder, QStringLiteral("The folder cannot be made."));
    // A name taken meanwhile by another run started in the same instant is
    // passed over.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(folder).filePath(newJournalName(attempt));
        if (m_file.createNew(path)) {
            m_path = path;
            break;
        }
        if (m_file.error() != EEXIST)
            return FileWriteResult::failure(path, m_file.errorText());
    }
    if (m_path.isEmpty())
        return FileWriteResult::failure(folder, QStringLiteral("No free journal name."));
    FileWriteResult written = m_file.lock(0) ? writeSynced(start) : failure(m_file.errorText());
    if (!written.ok) {
        // Nothing of the run is in it yet: no empty journal stays behind.
        const QString path = m_path;
        close();
        QFile::remove(path);
        QDir().rmdir(folder);
        return written;
    }
    syncFolderOf(m_path);
    return written;
}

FileWriteResult JournalWriter::reopen(const QString &path)
{
    close();
    if (!m_file.openForAppend(path))
        return FileWriteResult::failure(path, m_file.errorText());
    m_path = path;
    if (!m_file.lock(0))
        return failure(m_file.errorText());
    return {};
}

FileWriteResult JournalWriter::write(const JournalEvent &event)
{
    return append(event, false);
}

FileWriteResult JournalWriter::writeSynced(const JournalEvent &event)
{
    return append(event, true);
}

void JournalWriter::close()
{
    m_file.close();
    m_path.clear();
}

FileWriteResult JournalWriter::append(const JournalEvent &event, bool sync)
{
    if (m_path.isEmpty())
        return FileWriteResult::failure(QString(), QStringLiteral("The journal is not open."));
    const qint64 before = m_file.size();
    if (before < 0)
        return failure(m_file.errorText());
    if (m_file.writeAll(journalLine(event)) && (!sync || m_file.sync()))
        return {};
    const QString reason = m_file.errorText();
    // A line cut short would hide every line written after it.
    m_file.truncate(before);
    return failure(reason);
}

FileWriteResult JournalWriter::failure(const QString &reason)
{
    return FileWriteResult::failure(m_path, reason);
}

} // namespace narute
