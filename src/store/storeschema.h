#pragma once

#include "io/filewriteresult.h"

class QSqlDatabase;

namespace narute {

// The layout of the store's database, kept in PRAGMA user_version so that a
// later program can migrate an older file. Version 2: the matching keys
// unify the notations of an address (see matchkey::unifyAddressNotation).
inline constexpr int kStoreSchemaVersion = 2;

// Makes sure the database holds this version's tables: an empty file gets
// them (in WAL mode, so runs can read while another records); a file of this
// version is taken as it is; a file of an earlier version has its keys made
// again (rekeyStore). A file of a later version, or a database that
// was not made by the store, is a failure. The result carries no path.
FileWriteResult prepareStoreSchema(QSqlDatabase &db);

} // namespace narute
