/*
 * A streaming CSV parser. feed hands each piece to take, a character-by-character state machine
 * that builds m_field and m_fields; endRow passes each finished row to the sink. finish flushes
 * the held character and the last row. m_line counts physical lines, including the breaks inside
 * quoted fields, so every row carries the line it starts on. parseCsv drives one reader over a
 * whole text and collects its rows.
 */
#include "csvtable.h"

#include <algorithm>
#include <utility>

namespace narute {

void CsvReader::feed(QStringView text)
{
    if (m_held.isEmpty()) {
        take(text, false);
        return;
    }
    // The held CR or quote goes in front of the new piece, so take sees it together with its next
    // character. A held "\r" followed by "\nx" becomes "\r\nx", which is one line break and not
    // two.
    QString joined = std::exchange(m_held, QString());
    joined.append(text);
    take(joined, false);
}

void CsvReader::finish()
{
    const QString rest = std::exchange(m_held, QString());
    take(rest, true);
    // If a quote is still open, the partial row is dropped and only the line of the opening quote
    // is recorded.
    if (m_inQuotes)
        m_unclosedQuoteLine = m_quoteLine;
    else
        endRow();
}

void CsvReader::take(QStringView text, bool last)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool atEnd = i + 1 == text.size();
        // A CR, or a quote inside quotes, means one thing or another by the
        // character after it: wait for the next piece.
        if (atEnd && !last && (c == u'\r' || (m_inQuotes && c == u'"'))) {
            m_held = c;
            return;
        }
        const bool crlf = c == u'\r' && !atEnd && text[i + 1] == u'\n';
        if (m_inQuotes) {
            // Two quotes inside a quoted field stand for one literal quote.
            if (c == u'"' && !atEnd && text[i + 1] == u'"') {
                m_field.append(c);
                ++i;
            } else if (c == u'"') {
                // m_quoted stays set after the closing quote, so any later quote in the same field
                // is kept as text and does not open the field again.
                m_inQuotes = false;
            } else {
                // Inside quotes, a CR followed by LF counts as one line: only the LF increments
                // m_line.
                if ((c == u'\r' && !crlf) || c == u'\n')
                    ++m_line;
                m_field.append(c);
            }
        } else if (c == u'"' && m_field.isEmpty() && !m_quoted) {
            m_inQuotes = m_quoted = true;
            m_quoteLine = m_line;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (crlf)
                ++i;
            endRow();
            m_rowLine = ++m_line;
        } else {
            m_field.append(c);
        }
    }
}

void CsvReader::endField()
{
    m_fields.append(m_field);
    m_field.clear();
    m_quoted = false;
}

void CsvReader::endRow()
{
    endField();
    // A line of commas only, such as ",,", or a single "" gives empty fields and is dropped like a
    // blank line.
    const bool blank = std::all_of(m_fields.cbegin(), m_fields.cend(), [](const QString &f) { return f.isEmpty(); });
    if (!blank)
        m_sink(CsvRow{m_fields, m_rowLine});
    m_fields.clear();
}

CsvTable parseCsv(QStringView text)
{
    CsvTable table;
    CsvReader reader([&table](CsvRow &&row) { table.rows.append(std::move(row)); });
    reader.feed(text);
    reader.finish();
    table.unclosedQuoteLine = reader.unclosedQuoteLine();
    return table;
}

} // namespace narute
