/*
 * Appends by rewriting the file. A QSaveFile on the target gets a copy of the existing file and
 * then the new bytes, and only commit replaces the file. Each failure after the QSaveFile is
 * opened cancels it, and every failure returns a result with the path in native separators.
 */
#include "fileappend.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace narute {
namespace {

constexpr qint64 kCopyChunk = 1 << 16;

FileWriteResult copyExisting(QFile &source, QSaveFile &target)
{
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(kCopyChunk);
        // read returns an empty chunk on error; only an empty chunk with an error set counts as a
        // failure.
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            return FileWriteResult::failure({}, source.errorString());
        if (const auto written = writeAllBytes(&target, chunk); !written.ok)
            return written;
    }
    // The callers treat a default result as success, as they test only ok.
    return {};
}

} // namespace

FileWriteResult writeAllBytes(QIODevice *device, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = device->write(bytes.data() + done, bytes.size() - done);
        // Zero bytes written counts as a failure as well, so the loop cannot spin without
        // progress.
        if (n <= 0)
            return FileWriteResult::failure({}, device->errorString());
        done += n;
    }
    return {};
}

FileWriteResult appendBytesToFile(const QString &path, QByteArrayView bytes)
{
    const QString shown = QDir::toNativeSeparators(path);
    // QSaveFile writes to a temporary file, so the original can still be opened and read below.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        return FileWriteResult::failure(shown, target.errorString());

    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            target.cancelWriting();
            return FileWriteResult::failure(shown, existing.errorString());
        }
        if (auto copied = copyExisting(existing, target); !copied.ok) {
            target.cancelWriting();
            // copyExisting reports failures without a path; the shown path is added here.
            copied.path = shown;
            return copied;
        }
    }
    if (auto written = writeAllBytes(&target, bytes); !written.ok) {
        target.cancelWriting();
        written.path = shown;
        return written;
    }
    // A failed commit leaves the original file in place.
    if (!target.commit())
        return FileWriteResult::failure(shown, target.errorString());
    return {};
}

} // namespace narute
