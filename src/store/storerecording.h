#pragma once

#include "extract/listingrecord.h"
#include "storeresult.h"

#include <QString>

#include <span>
#include <vector>

class QSqlDatabase;

namespace narute {

// Writes a batch of saved listings in one write transaction: a listing whose
// key is already in the database is the one saved before (its first date and
// run stay), its new keys join it; any other listing is added. On success
// every key of the batch is appended to keysWritten; on failure the
// transaction is rolled back and the result (without a path) says why.
StoreResult writeSavedListings(QSqlDatabase &db, std::span<const RecData> records,
                               const QString &runStart, const QString &firstSaved,
                               std::vector<quint64> &keysWritten);

// Runs statements in one write transaction; rolled back when one fails.
StoreResult inWriteTransaction(QSqlDatabase &db, std::initializer_list<QString> statements);

} // namespace narute
