#pragma once

#include "extract/recordsource.h"
#include "storeresult.h"

#include <QSet>
#include <QString>

#include <vector>

class QSqlDatabase;

namespace narute {

// Writes a batch of saved listings inside the caller's write transaction.
// `saved` must be exactly the keys the database holds (see syncKeyMirror). A
// listing with a key already there is the one saved before: it keeps its
// first date and run, and only its new keys are added to it. Any other
// listing is added with its keys. The keys added are appended to `added`.
// On failure the caller rolls back; the result carries no path.
StoreResult writeSavedListings(QSqlDatabase &db, const RecordSource &records, const QString &runStart,
                               const QString &firstSaved, const QSet<quint64> &saved,
                               std::vector<quint64> &added);

} // namespace narute
