#pragma once

#include <QString>

class QSqlDatabase;

namespace narute {

// The shared store's tables: a version table and one migration per version,
// each applied in one transaction. A role that may only read and write the
// tables finds them made and never needs to change them.
inline constexpr int kSharedSchemaVersion = 2;

struct SchemaOutcome
{
    int version = 0;  // the schema's version after the call; 0 when unknown
    QString error;    // the server's reason, empty on success
};

// Brings the schema to kSharedSchemaVersion; two programs doing it at once
// take turns on an advisory lock.
SchemaOutcome ensureSharedSchema(QSqlDatabase &db);

} // namespace narute
