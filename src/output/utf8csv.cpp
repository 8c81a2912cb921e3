#include "utf8csv.h"

#include "csvtext.h"
#include "fileappend.h"

#include <QFileInfo>

namespace narute {

QByteArray utf8CsvBytes(const ExportContent &content, bool withByteOrderMark)
{
    QByteArray bytes = withByteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    bytes += csvTextOf(content.records, content.columns, content.withTitle).toUtf8();
    bytes += "\r\n";
    return bytes;
}

FileWriteResult appendUtf8CsvFile(const QString &path, const ExportContent &content)
{
    const QFileInfo existing(path);
    const bool fresh = !existing.exists() || (existing.isFile() && existing.size() == 0);
    return appendBytesToFile(path, utf8CsvBytes(content, fresh));
}

} // namespace narute
