#pragma once

#include "io/filewriteresult.h"

#include <QString>

#include <initializer_list>

class QSqlDatabase;
class QSqlQuery;

namespace narute {

// The store's write transactions. They take SQLite's write lock at the
// start (BEGIN IMMEDIATE), so a program that reads and then writes never
// finds that another wrote in between; the wait for the lock is the
// connection's busy timeout. Failures carry no path.

FileWriteResult beginWrite(QSqlDatabase &db);
FileWriteResult commitWrite(QSqlDatabase &db);
void rollBack(QSqlDatabase &db);

// Runs statements in one write transaction; rolled back when one fails.
FileWriteResult inWriteTransaction(QSqlDatabase &db, std::initializer_list<QString> statements);

// The failure a statement ended with.
FileWriteResult failedQuery(const QSqlQuery &query);

} // namespace narute
