#include "storerekeying.h"

#include "keymirror.h"
#include "listingkeys.h"
#include "sqlitereason.h"
#include "sqltransaction.h"
#include "storeschema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <vector>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

FileWriteResult addCurrentKeys(QSqlDatabase &db, std::vector<quint64> &added)
{
    QSqlQuery listings(db);
    listings.setForwardOnly(true);
    QSqlQuery addKey(db);
    // OR IGNORE leaves a key that already exists with the listing that owns it; numRowsAffected is
    // then 0 and the key is not counted as added.
    if (!addKey.prepare(u"INSERT OR IGNORE INTO listing_key (hash, listing_id) VALUES (?, ?)"_s))
        return failedQuery(addKey);
    if (!listings.exec(u"SELECT id, name, phone, fax, prefecture, municipality, street, mail FROM listing"_s))
        return failedQuery(listings);
    while (listings.next()) {
        RecData rec;
        int column = 1;
        // Columns 1 to 7 follow the SELECT's field order; column 0 is the id.
        for (const int field : {FieldName, FieldPhone, FieldFax, FieldPrefecture, FieldCity, FieldStreet, FieldMail})
            rec[field] = listings.value(column++).toString();
        const qint64 id = listings.value(0).toLongLong();
        for (const quint64 hash : keysOf(rec).hashes()) {
            addKey.bindValue(0, static_cast<qint64>(hash));
            addKey.bindValue(1, id);
            if (!addKey.exec())
                return failedQuery(addKey);
            if (addKey.numRowsAffected() > 0)
                added.push_back(hash);
        }
    }
    // next() also returns false on an error, so the query's error is checked before success is
    // reported.
    return listings.lastError().isValid() ? failedQuery(listings) : FileWriteResult{};
}

FileWriteResult rekeyInTransaction(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(u"PRAGMA user_version"_s) || !query.next())
        return failedQuery(query);
    const int version = query.value(0).toInt();
    query.finish();
    if (version == kStoreSchemaVersion)
        return {};
    if (version > kStoreSchemaVersion)
        return FileWriteResult::failure({}, storeReasonNewerVersion());
    std::vector<quint64> added;
    FileWriteResult result = addCurrentKeys(db, added);
    qint64 batch = 0;
    if (result.ok && !added.empty())
        result = appendKeyBatch(db, added, batch);
    // The version is set inside the transaction, so it is committed only together with the keys.
    if (result.ok && !query.exec(u"PRAGMA user_version = "_s + QString::number(kStoreSchemaVersion)))
        result = failedQuery(query);
    return result;
}

} // namespace

FileWriteResult rekeyStore(QSqlDatabase &db)
{
    FileWriteResult result = beginWrite(db);
    if (!result.ok)
        return result;
    result = rekeyInTransaction(db);
    if (result.ok)
        result = commitWrite(db);
    // Reached when either the rekeying or the commit failed.
    if (!result.ok)
        rollBack(db);
    return result;
}

} // namespace narute
