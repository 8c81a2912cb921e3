/*
 * Writes the export's CSV lines as UTF-8 into a byte sink, optionally after a byte-order mark, and
 * appends that output to a file through appendToFile.
 */
#include "utf8csv.h"

#include "csvlinewriter.h"

#include <QFileInfo>

namespace narute {

bool writeUtf8Csv(const ExportContent &content, bool withByteOrderMark, const ByteSink &write, QString *reason)
{
    if (withByteOrderMark && !write(QByteArrayView("\xEF\xBB\xBF")))
        return false;
    return writeCsvLines(content, write, reason, [](QByteArray &piece, const QString &line, const RecData *) {
        piece += line.toUtf8();
    });
}

FileWriteResult appendUtf8CsvFile(const QString &path, const ExportContent &content)
{
    const QFileInfo existing(path);
    // Fresh means missing, or a regular file of size 0; a file that already holds data gets no
    // mark in its middle.
    const bool fresh = !existing.exists() || (existing.isFile() && existing.size() == 0);
    return appendToFile(path, [&](const ByteSink &write, QString *reason) {
        return writeUtf8Csv(content, fresh, write, reason);
    });
}

} // namespace narute
