/*
 * Runs SQLite's transaction statements and turns each failed exec into a sqliteFailure result.
 * inWriteTransaction chains begin, the statements and commit, rolling back on the first failure.
 */
#include "sqltransaction.h"

#include "sqlitereason.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

FileWriteResult run(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    // A default FileWriteResult stands for success in these helpers.
    return query.exec(sql) ? FileWriteResult{} : failedQuery(query);
}

} // namespace

FileWriteResult failedQuery(const QSqlQuery &query)
{
    return sqliteFailure(query.lastError());
}

FileWriteResult beginWrite(QSqlDatabase &db)
{
    return run(db, u"BEGIN IMMEDIATE"_s);
}

FileWriteResult commitWrite(QSqlDatabase &db)
{
    return run(db, u"COMMIT"_s);
}

void rollBack(QSqlDatabase &db)
{
    // The rollback's own failure is dropped, so the caller reports the failure that caused it.
    run(db, u"ROLLBACK"_s);
}

FileWriteResult inWriteTransaction(QSqlDatabase &db, std::initializer_list<QString> statements)
{
    FileWriteResult result = beginWrite(db);
    if (!result.ok)
        return result;
    for (const QString &sql : statements) {
        result = run(db, sql);
        if (!result.ok) {
            rollBack(db);
            return result;
        }
    }
    result = commitWrite(db);
    // A failed COMMIT can leave the transaction open, so it is rolled back here.
    if (!result.ok)
        rollBack(db);
    return result;
}

} // namespace narute
