#pragma once

#include "filewriteresult.h"

#include <QByteArrayView>
#include <QString>

class QIODevice;

namespace narute {

// Writes every byte to the open device; fails when the device refuses or
// takes only part of them.
FileWriteResult writeAllBytes(QIODevice *device, QByteArrayView bytes);

// Adds the bytes at the end of the file, creating it when missing. The new
// content is built in a temporary file beside the target and swapped in
// only when complete, so a failure (no access, disk full, crash) leaves an
// existing file exactly as it was.
FileWriteResult appendBytesToFile(const QString &path, QByteArrayView bytes);

} // namespace narute
