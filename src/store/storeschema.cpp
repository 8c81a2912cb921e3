#include "storeschema.h"

#include "sqlitereason.h"
#include "storerekeying.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Each listing keeps the values its keys were made from, so that a later
// version with other normalisation rules can compute its keys again.
const QString kCreateListing = u"CREATE TABLE listing ("
    "id INTEGER PRIMARY KEY, "
    "name TEXT NOT NULL, phone TEXT NOT NULL, fax TEXT NOT NULL, "
    "prefecture TEXT NOT NULL, municipality TEXT NOT NULL, street TEXT NOT NULL, "
    "mail TEXT NOT NULL, "
    "first_saved TEXT NOT NULL, "  // ISO 8601 local time with its offset
    "run_start TEXT NOT NULL)"_s;  // the start time of the run, as its history entry has it

// One row per key hash (keyHash) and the listing it belongs to: the hash is
// the row id, so finding a key's listing is one b-tree search.
const QString kCreateKey = u"CREATE TABLE listing_key ("
    "hash INTEGER PRIMARY KEY, "
    "listing_id INTEGER NOT NULL REFERENCES listing(id))"_s;

// Every key a recording added, 8 bytes each (little-endian), one row per
// recording: a program reads all keys in a few rows when it first needs
// them and, when it records, only the rows other programs added since. AUTOINCREMENT keeps ids
// from being used twice, even after the store was emptied.
const QString kCreateKeyBatch = u"CREATE TABLE key_batch ("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "hashes BLOB NOT NULL)"_s;

FileWriteResult failed(const QSqlQuery &query)
{
    return sqliteFailure(query.lastError());
}

bool readInt(QSqlQuery &query, const QString &sql, int &value)
{
    if (!query.exec(sql) || !query.next())
        return false;
    value = query.value(0).toInt();
    query.finish();
    return true;
}

} // namespace

FileWriteResult prepareStoreSchema(QSqlDatabase &db)
{
    QSqlQuery query(db);
    int version = 0;
    int objects = 0;
    if (!readInt(query, u"PRAGMA user_version"_s, version))
        return failed(query);
    if (version == kStoreSchemaVersion)
        return {};
    if (version > kStoreSchemaVersion)
        return FileWriteResult::failure({}, storeReasonNewerVersion());
    if (version > 0)
        return rekeyStore(db);
    if (!readInt(query, u"SELECT count(*) FROM sqlite_master"_s, objects))
        return failed(query);
    if (objects != 0)
        return FileWriteResult::damage({}, storeReasonForeignFile());

    // The journal mode cannot change inside a transaction; it stays in the file.
    if (!query.exec(u"PRAGMA journal_mode = WAL"_s))
        return failed(query);
    query.finish();
    if (!query.exec(u"BEGIN IMMEDIATE"_s))
        return failed(query);
    // Another program may have made the tables while this one waited.
    bool ok = readInt(query, u"PRAGMA user_version"_s, version);
    if (ok && version == 0)
        ok = query.exec(kCreateListing) && query.exec(kCreateKey) && query.exec(kCreateKeyBatch)
            && query.exec(u"PRAGMA user_version = "_s + QString::number(kStoreSchemaVersion));
    if (ok)
        ok = query.exec(u"COMMIT"_s);
    if (!ok) {
        const FileWriteResult result = failed(query);
        QSqlQuery(db).exec(u"ROLLBACK"_s);
        return result;
    }
    if (version > kStoreSchemaVersion)
        return FileWriteResult::failure({}, storeReasonNewerVersion());
    return {};
}

} // namespace narute
