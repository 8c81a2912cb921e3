#pragma once

#include "io/filewriteresult.h"

#include "base/areacoverage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace narute {

// The coverage table as a UTF-8 CSV with a byte-order mark and CR LF line
// ends: a header, then one line per area and pass in run order. The
// category column is there when a record names a category; the team's
// columns come last when a record was read with the team's shared store.
QByteArray coverageCsvBytes(const QList<AreaCoverage> &areas);

// The table's column captions, the category column only when asked for.
QStringList coverageCaptions(bool withCategory);

// The captions of the two columns a run with the team's shared store adds
// at the end, and whether any record is of such a run.
QStringList teamCoverageCaptions();
bool coverageOfTeam(const QList<AreaCoverage> &areas);

// Writes the table to path, replacing what was there only once the whole
// table is written.
FileWriteResult writeCoverageCsv(const QString &path, const QList<AreaCoverage> &areas);

// What is said when the table cannot be written.
QString coverageWriteFailureText(const FileWriteResult &result);

} // namespace narute
