#include "csvtable.h"

#include <algorithm>

namespace narute {
namespace {

class CsvSplitter
{
public:
    CsvTable run(QStringView text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            const bool crlf = c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
            if (m_inQuotes) {
                if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                    m_field.append(c);
                    ++i;
                } else if (c == u'"') {
                    m_inQuotes = false;
                } else {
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
        if (m_inQuotes)
            m_table.unclosedQuoteLine = m_quoteLine;
        else
            endRow();
        return std::move(m_table);
    }

private:
    void endField()
    {
        m_fields.append(m_field);
        m_field.clear();
        m_quoted = false;
    }

    void endRow()
    {
        endField();
        const bool blank = std::all_of(m_fields.cbegin(), m_fields.cend(),
                                       [](const QString &f) { return f.isEmpty(); });
        if (!blank)
            m_table.rows.append(CsvRow{m_fields, m_rowLine});
        m_fields.clear();
    }

    CsvTable m_table;
    QStringList m_fields;
    QString m_field;
    bool m_inQuotes = false;
    bool m_quoted = false;
    qsizetype m_line = 0;
    qsizetype m_rowLine = 0;
    qsizetype m_quoteLine = 0;
};

} // namespace

CsvTable parseCsv(QStringView text)
{
    return CsvSplitter().run(text);
}

} // namespace narute
