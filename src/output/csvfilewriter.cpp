/*
 * Encodes CSV text as code page 932 and adds one CR LF, then hands the bytes to writeAllBytes or
 * appendBytesToFile.
 */
#include "csvfilewriter.h"

#include "fileappend.h"
#include "net/cp932.h"

namespace narute {

QByteArray csvFileBytes(QStringView text)
{
    QByteArray bytes = cp932::encode(text);
    bytes.append("\r\n");
    return bytes;
}

FileWriteResult writeCsvText(QIODevice *device, QStringView text)
{
    return writeAllBytes(device, csvFileBytes(text));
}

FileWriteResult appendCsvFile(const QString &path, QStringView text)
{
    return appendBytesToFile(path, csvFileBytes(text));
}

} // namespace narute
