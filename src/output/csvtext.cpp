#include "csvtext.h"

#include "columnset.h"

namespace narute {

QString csvTextOf(const QList<RecData> &records, const ColumnSet &columns, bool withTitle)
{
    QString text;
    if (withTitle)
        text += Set_Col_Data(columns, captionRecord()).value_or(QString());
    for (const RecData &record : records)
        text += Set_Col_Data(columns, record).value_or(QString());
    return text;
}

} // namespace narute
