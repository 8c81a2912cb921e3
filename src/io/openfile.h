#pragma once

#include <QByteArrayView>
#include <QString>

class QFile;

// A file descriptor of the operating system, for the few steps a safe append
// needs and Qt does not offer: append mode, an exclusive lock, sync, cutting
// back, and telling whether a path still names the same file. Every step
// returns false and keeps the error on failure; nothing throws.
namespace narute {

class OpenFile
{
public:
    OpenFile() = default;
    ~OpenFile();
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    // Opens an existing file for appending. Never waits: a pipe that nobody
    // reads fails at once, and only a regular file, a character device or a
    // pipe with a reader is taken.
    bool openForAppend(const QString &path);
    // Creates a file that must not exist yet, with the usual permissions
    // (0666 less the umask).
    bool createNew(const QString &path);

    // The exclusive advisory lock (flock) on the file itself. It belongs to
    // this open file and ends with it or with the process, so a crash never
    // leaves a lock behind. Waits up to timeoutMs while another run holds it.
    bool lock(int timeoutMs);

    bool isRegularFile();
    // The current size; -1 on failure.
    qint64 size();
    // True when path names this very file (same device and inode) and the
    // file has not been removed; false with error() 0 when it names another.
    bool isStillAt(const QString &path);

    bool writeAll(QByteArrayView bytes);
    bool sync();
    bool truncate(qint64 length);
    // Closes the descriptor, which also ends the lock.
    void close();

    // The errno of the last failed step (0 for a lock that timed out), and
    // its text.
    int error() const { return m_error; }
    QString errorText() const;

private:
    bool fail();

    int m_fd = -1;
    int m_error = 0;
    bool m_lockTimedOut = false;
    bool m_notWritable = false;
};

// Opens a regular file for reading into file. Never waits on a pipe nobody
// writes to; anything but a regular file is refused. On failure file stays
// closed and reason says why.
bool openRegularForReading(QFile &file, const QString &path, QString *reason);

// Gives the complete file at from the name to without ever replacing a file
// that took that name meanwhile: false with EEXIST then. Falls back to a hard
// link where the file system cannot rename without replacing.
bool renameNoReplace(const QString &from, const QString &to, int *error);

// Makes a new name in the folder of path last (fsync of the folder). A
// failure is not reported: the file itself is complete and synced.
void syncFolderOf(const QString &path);

} // namespace narute
