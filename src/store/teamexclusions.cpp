// The team's exclusion entries: added and withdrawn explicitly, with who
// and when, never deleted.

#include "sharedstore.h"

#include "sharedsql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Flattens all the businesses' hashes into one list for the bound array. A hash shared by two
// businesses appears twice; the insert's DISTINCT and the update's ANY both take that in stride.
std::vector<quint64> allKeys(const std::vector<std::vector<quint64>> &businesses)
{
    std::vector<quint64> keys;
    for (const std::vector<quint64> &business : businesses)
        keys.insert(keys.end(), business.begin(), business.end());
    return keys;
}

// The businesses with at least one of the keys the server touched.
qint64 businessesTouched(const std::vector<std::vector<quint64>> &businesses, const QSet<quint64> &touched)
{
    // A business counts once even when several of its keys were touched: businesses {1,2} and {3}
    // with touched {1,2} give 1.
    qint64 count = 0;
    for (const std::vector<quint64> &business : businesses)
        for (quint64 h : business)
            if (touched.contains(h)) {
                ++count;
                break;
            }
    return count;
}

} // namespace

// Adds each hash as an entry naming the file and the database user, and counts the businesses that
// gained at least one new entry.
FileWriteResult SharedStore::publishExclusions(const std::vector<std::vector<quint64>> &businesses,
                                           const QString &fileName, qint64 *count)
{
    *count = 0;
    // *count is already 0 here, so a caller reads 0 on this failure and on every later one.
    if (!isOpen())
        return failure(u"not open"_s);
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // Only a conflict with an entry not yet withdrawn is skipped. RETURNING yields just the rows
    // actually inserted, so a file published twice counts 0 the second time.
    query.prepare(u"INSERT INTO narute_team_exclusions (key_hash, source_file, added_by)"
                  " SELECT DISTINCT unnest(CAST(? AS bigint[])), CAST(? AS text), current_user"
                  " ON CONFLICT (key_hash) WHERE withdrawn_at IS NULL DO NOTHING"
                  " RETURNING key_hash"_s);
    query.addBindValue(bigintArray(allKeys(businesses)));
    query.addBindValue(fileName);
    if (!query.exec())
        return failure(sqlReason(query.lastError()));
    // Holds the hashes the server really inserted. They come back as signed bigint and are cast
    // back to the same 64 bits.
    QSet<quint64> added;
    while (query.next())
        added.insert(quint64(query.value(0).toLongLong()));
    *count = businessesTouched(businesses, added);
    return {};
}

// Marks the matching active entries as withdrawn by the database user now, and leaves the rows in
// place. Entries already withdrawn are not touched, so they keep their first withdrawer and time.
FileWriteResult SharedStore::withdrawExclusions(const std::vector<std::vector<quint64>> &businesses, qint64 *count)
{
    *count = 0;
    if (!isOpen())
        return failure(u"not open"_s);
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(u"UPDATE narute_team_exclusions SET withdrawn_by = current_user, withdrawn_at = now()"
                  " WHERE withdrawn_at IS NULL AND key_hash = ANY(CAST(? AS bigint[]))"
                  " RETURNING key_hash"_s);
    query.addBindValue(bigintArray(allKeys(businesses)));
    if (!query.exec())
        return failure(sqlReason(query.lastError()));
    // Only rows this statement changed come back, so businesses with nothing active are left out
    // of the count.
    QSet<quint64> withdrawn;
    while (query.next())
        withdrawn.insert(quint64(query.value(0).toLongLong()));
    *count = businessesTouched(businesses, withdrawn);
    return {};
}

} // namespace narute
