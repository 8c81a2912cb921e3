/*
 * Appends journal events as whole lines to one locked file and decides when they reach the disk.
 * create and reopen each close what was open first, then leave m_file locked with m_path set;
 * write, writeSynced and syncIfDue need that, and append fails with "The journal is not open."
 * otherwise. Each appended line adds its bytes to the unsynced count, and the first such line
 * starts the timer. sync clears the count, and syncDue weighs it against the size and time limits.
 */
#include "journalwriter.h"

#include "journalfolder.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <optional>

namespace narute {
namespace {

// The length of the file's whole lines: a crash or a power cut may leave its
// last line cut off, and a line appended to it would be lost with it.
std::optional<qint64> wholeLinesLength(const QString &path, QString *reason)
{
    // Scans backwards from the end in 64 KiB chunks for the last newline and returns the offset
    // just after it, or 0 when there is none; for "ab\ncd" the newline is at 2, so the result is
    // 3.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return std::nullopt;
    }
    constexpr qint64 kChunk = 64 * 1024;
    // For a 100 KiB file the first chunk spans 36 KiB to 100 KiB; only when it holds no newline
    // does the next one span 0 to 36 KiB.
    for (qint64 end = file.size(); end > 0;) {
        const qint64 begin = std::max<qint64>(0, end - kChunk);
        if (!file.seek(begin)) {
            *reason = file.errorString();
            return std::nullopt;
        }
        const QByteArray bytes = file.read(end - begin);
        if (bytes.size() != end - begin) {
            *reason = file.errorString();
            return std::nullopt;
        }
        const qsizetype newline = bytes.lastIndexOf('\n');
        if (newline >= 0)
            return begin + newline + 1;
        end = begin;
    }
    return 0;
}

} // namespace

JournalWriter::JournalWriter()
    : m_clock([] {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count());
    })
{
}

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
        // Only a taken name moves on to the next attempt; any other error ends creation at once.
        if (m_file.error() != EEXIST)
            return FileWriteResult::failure(path, m_file.errorText());
    }
    // close cleared m_path, so it is still empty only when all 100 names were taken.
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
    // Only under the lock: the run that holds a journal is still writing it.
    QString reason;
    const std::optional<qint64> whole = wholeLinesLength(path, &reason);
    if (!whole)
        return failure(reason);
    const qint64 size = m_file.size();
    if (size < 0)
        return failure(m_file.errorText());
    // The file is cut only when bytes follow the last newline, and the cut is synced at once.
    if (size > *whole && !(m_file.truncate(*whole) && sync()))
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

FileWriteResult JournalWriter::syncIfDue()
{
    // Counts as success when nothing is open, no sync is due, or the sync succeeds.
    if (m_path.isEmpty() || !syncDue() || sync())
        return {};
    return failure(m_file.errorText());
}

void JournalWriter::close()
{
    m_file.close();
    m_path.clear();
    m_unsyncedBytes = 0;
}

bool JournalWriter::syncDue() const
{
    // Example: 2000 bytes whose first line was written 1000 ms ago are due by time; 1 MiB written
    // at once is due by size.
    return m_unsyncedBytes > 0
        && (m_unsyncedBytes >= kSyncAfterBytes || m_clock() - m_unsyncedSinceMs >= kSyncAfterMs);
}

bool JournalWriter::sync()
{
    if (!m_file.sync())
        return false;
    ++m_syncs;
    m_unsyncedBytes = 0;
    return true;
}

FileWriteResult JournalWriter::append(const JournalEvent &event, bool syncNow)
{
    if (m_path.isEmpty())
        return FileWriteResult::failure(QString(), QStringLiteral("The journal is not open."));
    // Kept so that a failed write can cut the file back to this length.
    const qint64 before = m_file.size();
    if (before < 0)
        return failure(m_file.errorText());
    const QByteArray line = journalLine(event);
    if (m_file.writeAll(line)) {
        if (m_unsyncedBytes == 0)
            m_unsyncedSinceMs = m_clock();
        m_unsyncedBytes += line.size();
        // When the sync fails, the line is cut away just as after a failed write.
        if (!(syncNow || syncDue()) || sync())
            return {};
    }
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
