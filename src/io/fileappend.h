#pragma once

#include "filewriteresult.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

class QIODevice;

namespace narute {

// Writes every byte to the open device; fails when the device refuses or
// takes only part of them, or when a file device cannot flush its buffer.
FileWriteResult writeAllBytes(QIODevice *device, QByteArrayView bytes);

// Takes the next piece of a file's bytes; false when they could not be
// written.
using ByteSink = std::function<bool(QByteArrayView bytes)>;
// Makes a file's bytes piece by piece into write: false as soon as write
// fails, or when the bytes cannot be made (reason then says why). May be
// called again when the file had to be opened afresh.
using ByteSource = std::function<bool(const ByteSink &write, QString *reason)>;

// Adds the bytes at the end of the file, in place: the file stays the same
// file (its links, owner and kind, a device stays a device). Runs that
// append to one file at the same time take turns under a lock on the file,
// and each run's bytes arrive whole. A failure (no access, disk full) is
// reported with the path and the reason and cuts the file back to its old
// length. A missing file is written under a temporary name beside it and
// takes its name only when complete, so it is never seen half written.
FileWriteResult appendBytesToFile(const QString &path, QByteArrayView bytes);
// The same with bytes made while they are written, so that a large file
// never has to be held in memory whole.
FileWriteResult appendToFile(const QString &path, const ByteSource &source);

} // namespace narute
