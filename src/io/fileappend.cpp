#include "fileappend.h"

#include "openfile.h"
#include "temporaryfile.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>

#include <cerrno>
#include <optional>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Runs append one after another; none holds the lock for longer than one
// write and sync.
constexpr int kLockWaitMs = 30000;
// How often a file that another run creates, removes or replaces between our
// steps is opened afresh.
constexpr int kAttempts = 10;

// Adds the bytes at the end of the open file under its lock. Nothing when
// the path no longer names the file that was opened (try again).
std::optional<FileWriteResult> appendInPlace(OpenFile &file, const QString &path, const ByteSource &source,
                                             const QString &shown)
{
    if (!file.lock(kLockWaitMs))
        return FileWriteResult::failure(shown, file.errorText());
    if (!file.isStillAt(path)) {
        if (file.error() == 0 || file.error() == ENOENT)
            return std::nullopt;
        return FileWriteResult::failure(shown, file.errorText());
    }
    // Only a regular file can be synced and cut back; a device or a pipe
    // just takes the bytes.
    const bool regular = file.isRegularFile();
    const qint64 oldSize = regular ? file.size() : 0;
    if (oldSize < 0)
        return FileWriteResult::failure(shown, file.errorText());
    QString why;
    if (source([&file](QByteArrayView bytes) { return file.writeAll(bytes); }, &why) && (!regular || file.sync()))
        return FileWriteResult{};

    QString reason = why.isEmpty() ? file.errorText() : why;
    if (regular && !(file.truncate(oldSize) && file.sync()))
        reason += u" The file could not be cut back to its old length: "_s + file.errorText();
    return FileWriteResult::failure(shown, reason);
}

// Writes a new file under a temporary name beside it and gives it its name
// only when it is complete and synced, so that no one ever sees it half
// written. Nothing when another run created the file meanwhile.
std::optional<FileWriteResult> createWhole(const QString &path, const ByteSource &source, const QString &shown)
{
    OpenFile file;
    QString temporary;
    if (!createTemporarySibling(path, file, &temporary))
        return FileWriteResult::failure(shown, file.errorText());
    QString why;
    if (!source([&file](QByteArrayView bytes) { return file.writeAll(bytes); }, &why) || !file.sync()) {
        const QString reason = why.isEmpty() ? file.errorText() : why;
        file.close();
        QFile::remove(temporary);
        return FileWriteResult::failure(shown, reason);
    }
    // The lock stays until the file has its name, so that no start of the
    // program takes it for a leftover meanwhile.
    int error = 0;
    if (renameNoReplace(temporary, path, &error)) {
        syncFolderOf(path);
        return FileWriteResult{};
    }
    QFile::remove(temporary);
    if (error == EEXIST)
        return std::nullopt;
    return FileWriteResult::failure(shown, qt_error_string(error));
}

} // namespace

FileWriteResult writeAllBytes(QIODevice *device, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = device->write(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return FileWriteResult::failure({}, device->errorString());
        done += n;
    }
    // A file device holds bytes back in its buffer; they count only once
    // they are out.
    if (auto *file = qobject_cast<QFileDevice *>(device); file && !file->flush())
        return FileWriteResult::failure({}, file->errorString());
    return {};
}

FileWriteResult appendBytesToFile(const QString &path, QByteArrayView bytes)
{
    return appendToFile(path, [bytes](const ByteSink &write, QString *) { return write(bytes); });
}

FileWriteResult appendToFile(const QString &path, const ByteSource &source)
{
    const QString shown = QDir::toNativeSeparators(path);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        OpenFile file;
        std::optional<FileWriteResult> result;
        if (file.openForAppend(path))
            result = appendInPlace(file, path, source, shown);
        else if (file.error() == ENOENT)
            result = createWhole(path, source, shown);
        else
            return FileWriteResult::failure(shown, file.errorText());
        if (result)
            return *result;
    }
    return FileWriteResult::failure(shown, u"Other programs kept replacing the file."_s);
}

} // namespace narute
