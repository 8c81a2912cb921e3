#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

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

// The same split over text that comes in pieces, so a large file never has
// to be held whole: each row goes to the sink as soon as it is complete, and
// the rows are the same wherever the pieces are cut.
class CsvReader
{
public:
    using RowSink = std::function<void(CsvRow &&row)>;

    explicit CsvReader(RowSink sink) : m_sink(std::move(sink)) {}

    void feed(QStringView text);
    // Ends the text: the last row goes out unless a quote is left open.
    void finish();
    // Valid after finish.
    qsizetype unclosedQuoteLine() const { return m_unclosedQuoteLine; }

private:
    void take(QStringView text, bool last);
    void endField();
    void endRow();

    RowSink m_sink;
    // A CR or a quote that ended a piece: what follows it decides what it is.
    QString m_held;
    QStringList m_fields;
    QString m_field;
    bool m_inQuotes = false;
    bool m_quoted = false;
    qsizetype m_line = 0;
    qsizetype m_rowLine = 0;
    qsizetype m_quoteLine = 0;
    qsizetype m_unclosedQuoteLine = -1;
};

} // namespace narute
