#include "openfile.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstdio> // renameat2
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace narute {
namespace {

constexpr int kLockPollMs = 5;

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QString notAFileReason()
{
    return QStringLiteral("This is not a regular file or a device that takes writes now.");
}

// Whether a descriptor opened without waiting may be written to: a regular
// file, a character device, or a pipe (its open found a reader).
bool takesWrites(mode_t mode)
{
    return S_ISREG(mode) || S_ISCHR(mode) || S_ISFIFO(mode);
}

// Writes and reads wait again once the descriptor is known to be usable: a
// slow reader at the end of a pipe is no failure.
bool clearNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

} // namespace

OpenFile::~OpenFile()
{
    close();
}

bool OpenFile::fail()
{
    m_error = errno;
    return false;
}

bool OpenFile::openForAppend(const QString &path)
{
    m_notWritable = false;
    m_fd = ::open(nativePath(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        // A pipe without a reader: waiting for one could last forever.
        m_notWritable = errno == ENXIO;
        return fail();
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || !clearNonBlocking(m_fd)) {
        fail();
        close();
        return false;
    }
    if (!takesWrites(st.st_mode)) {
        close();
        m_error = EINVAL;
        m_notWritable = true;
        return false;
    }
    return true;
}

bool OpenFile::createNew(const QString &path)
{
    m_notWritable = false;
    m_fd = ::open(nativePath(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return m_fd >= 0 || fail();
}

bool OpenFile::lock(int timeoutMs)
{
    // Polled rather than blocking, so that a run that hangs while holding
    // the lock costs the others a reported failure, not a frozen window.
    for (int waited = 0;; waited += kLockPollMs) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return fail();
        if (waited >= timeoutMs) {
            m_error = 0;
            m_lockTimedOut = true;
            return false;
        }
        QThread::msleep(kLockPollMs);
    }
}

bool OpenFile::isRegularFile()
{
    struct stat st {};
    return ::fstat(m_fd, &st) == 0 ? S_ISREG(st.st_mode) : fail();
}

qint64 OpenFile::size()
{
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
        fail();
        return -1;
    }
    return qint64(st.st_size);
}

bool OpenFile::isStillAt(const QString &path)
{
    struct stat mine {};
    struct stat named {};
    if (::fstat(m_fd, &mine) != 0 || ::stat(nativePath(path).constData(), &named) != 0)
        return fail();
    m_error = 0;
    return mine.st_nlink > 0 && mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

bool OpenFile::writeAll(QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail();
        if (n == 0) {
            // Taking nothing without saying why is what a full disk does.
            m_error = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

bool OpenFile::sync()
{
    return ::fsync(m_fd) == 0 || fail();
}

bool OpenFile::truncate(qint64 length)
{
    return ::ftruncate(m_fd, off_t(length)) == 0 || fail();
}

void OpenFile::close()
{
    // Every write that counts was synced (regular files) or taken by the
    // device before; what close reports adds nothing to that.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QString OpenFile::errorText() const
{
    if (m_lockTimedOut)
        return QStringLiteral("Another run kept the file locked; try again when it has finished.");
    if (m_notWritable)
        return notAFileReason();
    return qt_error_string(m_error);
}

bool openRegularForReading(QFile &file, const QString &path, QString *reason)
{
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *reason = qt_error_string(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !clearNonBlocking(fd)) {
        *reason = qt_error_string(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *reason = QStringLiteral("This is not a regular file.");
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *reason = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

bool renameNoReplace(const QString &from, const QString &to, int *error)
{
    const QByteArray source = nativePath(from);
    const QByteArray target = nativePath(to);
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        *error = errno;
        return false;
    }
#endif
    // link() never replaces either; the temporary name then goes.
    if (::link(source.constData(), target.constData()) != 0) {
        *error = errno;
        return false;
    }
    ::unlink(source.constData());
    return true;
}

void syncFolderOf(const QString &path)
{
    const int fd = ::open(nativePath(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace narute
