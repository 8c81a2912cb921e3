#pragma once

#include <QDateTime>
#include <QString>

namespace narute {

// --out with {date} (yyyyMMdd) and {time} (HHmmss) of the run's start in
// local time, so a scheduled run writes a new file each time. Other braces
// stay as written: a name that worked before means the same file now.
QString expandOutPlaceholders(const QString &out, const QDateTime &start);

} // namespace narute
