/*
 * Builds the history file's path and appends, writes or deletes its lines; both writers encode
 * through lineBytes, so a device and the file receive the same code page 932 bytes ending in CR
 * LF.
 */
#include "historyfile.h"

#include "io/fileappend.h"
#include "io/cp932.h"

#include <QDir>
#include <QFile>

namespace narute {
namespace {

QByteArray lineBytes(QStringView line)
{
    QByteArray bytes = cp932::encode(line);
    bytes.append("\r\n");
    return bytes;
}

} // namespace

QString historyFilePath(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(kHistoryFileName.toString());
}

FileWriteResult writeHistoryLine(QIODevice *device, QStringView line)
{
    return writeAllBytes(device, lineBytes(line));
}

FileWriteResult Rireki_File_OutPut(const QString &dataFolder, QStringView line)
{
    return appendBytesToFile(historyFilePath(dataFolder), lineBytes(line));
}

FileWriteResult deleteHistoryFile(const QString &dataFolder)
{
    QFile file(historyFilePath(dataFolder));
    // A missing file counts as already deleted; only a failed remove is reported, with its native
    // path.
    if (!file.exists() || file.remove())
        return {};
    return FileWriteResult::failure(QDir::toNativeSeparators(file.fileName()), file.errorString());
}

} // namespace narute
