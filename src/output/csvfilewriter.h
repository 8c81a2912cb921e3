#pragma once

#include "filewriteresult.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

class QIODevice;

namespace narute {

// The CSV text as the file holds it: code page 932 ("?" for a character it
// cannot hold), followed by one further CR LF.
QByteArray csvFileBytes(QStringView text);

// Writes csvFileBytes(text) to the open device.
FileWriteResult writeCsvText(QIODevice *device, QStringView text);

// Appends csvFileBytes(text) to the file in place, creating it when missing
// (see appendBytesToFile). A failed write leaves an existing file as it was
// and names the path and the reason.
FileWriteResult appendCsvFile(const QString &path, QStringView text);

} // namespace narute
