#pragma once

// The CSV a run's records make, written out the plain way, all at once: the
// reference the streaming exports are held to, and a simple way for tests to
// put CSV text into files.

#include "extract/recordsource.h"
#include "io/cp932.h"
#include "output/recordline.h"
#include "io/fileappend.h"

#include <QString>
#include <QStringView>

namespace narute::testing {

// The header line when chosen, then one line per record (Set_Col_Data).
inline QString csvTextOf(const RecordSource &records, const ColumnSet &columns, bool withTitle)
{
    QString text;
    if (withTitle)
        text += Set_Col_Data(columns, captionRecord()).value_or(QString());
    records.forEach([&](const RecData &record) {
        text += Set_Col_Data(columns, record).value_or(QString());
        return true;
    });
    return text;
}

// The text as a code page 932 file holds it, with its closing CR LF.
inline QByteArray csvFileBytes(QStringView text)
{
    QByteArray bytes = cp932::encode(text);
    bytes.append("\r\n");
    return bytes;
}

inline FileWriteResult writeCsvText(QIODevice *device, QStringView text)
{
    return writeAllBytes(device, csvFileBytes(text));
}

inline FileWriteResult appendCsvFile(const QString &path, QStringView text)
{
    return appendBytesToFile(path, csvFileBytes(text));
}

} // namespace narute::testing
