#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

namespace narute {

// One record of a CSV text and the line of the text it starts on (0-based).
struct CsvRow
{
    QStringList fields;
    qsizetype line = 0;
};

struct CsvTable
{
    QList<CsvRow> rows;
    // The line where a quoted field opens that never closes; -1 when the
    // text is well formed.
    qsizetype unclosedQuoteLine = -1;
};

// Splits CSV text as RFC 4180 writes it: fields separated by commas, records
// by CR LF, LF or CR; a field that opens with a double quote may hold commas,
// line breaks and doubled quotes. Leniently, a quote inside an unquoted field
// and text after a closing quote are kept as they stand. Rows without any
// value (blank lines) are left out.
CsvTable parseCsv(QStringView text);

} // namespace narute
