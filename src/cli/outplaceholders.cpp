/*
 * Fills {date} and {time} in the --out name from the run start's local date and time.
 */
#include "outplaceholders.h"

using namespace Qt::StringLiterals;

namespace narute {

QString expandOutPlaceholders(const QString &out, const QDateTime &start)
{
    const QDateTime local = start.toLocalTime();
    return QString(out)
        .replace(u"{date}"_s, local.toString(u"yyyyMMdd"_s))
        .replace(u"{time}"_s, local.toString(u"HHmmss"_s));
}

} // namespace narute
