#pragma once

#include "io/filewriteresult.h"

#include <QString>

class QSqlError;

namespace narute {

// Why the store's database failed, without a path: the reason in the words
// the program shows the user, with SQLite's own text in brackets for whoever
// has to look further; marked damaged when SQLite found the file malformed
// or not a database.
FileWriteResult sqliteFailure(const QSqlError &error);

// The same, for a failure the store detects itself.
QString storeReasonNoDriver();
QString storeReasonForeignFile();
QString storeReasonNewerVersion();
QString storeReasonNotOpen();
QString storeReasonDamaged();

} // namespace narute
