/*
 * Builds the whole CSV as one string in memory; a line Set_Col_Data cannot produce adds nothing.
 */
#include "csvtext.h"

#include "columnset.h"

namespace narute {

QString csvTextOf(const RecordSource &records, const ColumnSet &columns, bool withTitle)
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

} // namespace narute
