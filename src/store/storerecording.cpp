#include "storerecording.h"

#include "listingkeys.h"
#include "sqlitereason.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

StoreResult failed(const QSqlQuery &query)
{
    return StoreResult::failure({}, sqliteFailureReason(query.lastError()));
}

// A null QString binds as SQL NULL; the columns hold text, empty or not.
QString asText(const QString &value)
{
    return value.isNull() ? u""_s : value;
}

// SQLite keeps 64-bit integers signed; the bits are the hash.
qint64 asStored(quint64 hash)
{
    return static_cast<qint64>(hash);
}

class Batch
{
public:
    explicit Batch(QSqlDatabase &db) : m_find(db), m_addListing(db), m_addKey(db) {}

    bool prepare()
    {
        return prepareOne(m_find, u"SELECT listing_id FROM listing_key WHERE hash = ?"_s)
            && prepareOne(m_addListing, u"INSERT INTO listing (name, phone, fax, prefecture, municipality, "
                                        "street, mail, first_saved, run_start) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s)
            && prepareOne(m_addKey, u"INSERT OR IGNORE INTO listing_key (hash, listing_id) VALUES (?, ?)"_s);
    }

    // The listing's row: the one that holds one of its keys, else a new one.
    bool write(const RecData &rec, const std::vector<quint64> &hashes, const QString &runStart,
               const QString &firstSaved)
    {
        qint64 id = -1;
        for (const quint64 hash : hashes) {
            m_find.bindValue(0, asStored(hash));
            if (!m_find.exec())
                return fail(m_find);
            if (m_find.next())
                id = m_find.value(0).toLongLong();
            m_find.finish();
            if (id >= 0)
                break;
        }
        if (id < 0) {
            const int fields[] = {FieldName, FieldPhone, FieldFax, FieldPrefecture, FieldCity, FieldStreet,
                                  FieldMail};
            int i = 0;
            for (const int field : fields)
                m_addListing.bindValue(i++, asText(rec[field]));
            m_addListing.bindValue(i++, asText(firstSaved));
            m_addListing.bindValue(i, asText(runStart));
            if (!m_addListing.exec())
                return fail(m_addListing);
            id = m_addListing.lastInsertId().toLongLong();
        }
        for (const quint64 hash : hashes) {
            m_addKey.bindValue(0, asStored(hash));
            m_addKey.bindValue(1, id);
            if (!m_addKey.exec())
                return fail(m_addKey);
        }
        return true;
    }

    StoreResult error() const { return m_error; }

private:
    bool prepareOne(QSqlQuery &query, const QString &sql) { return query.prepare(sql) || fail(query); }

    bool fail(const QSqlQuery &query)
    {
        m_error = failed(query);
        return false;
    }

    QSqlQuery m_find;
    QSqlQuery m_addListing;
    QSqlQuery m_addKey;
    StoreResult m_error;
};

StoreResult rollBack(QSqlDatabase &db, const StoreResult &why)
{
    QSqlQuery(db).exec(u"ROLLBACK"_s);
    return why;
}

} // namespace

StoreResult writeSavedListings(QSqlDatabase &db, std::span<const RecData> records,
                               const QString &runStart, const QString &firstSaved,
                               std::vector<quint64> &keysWritten)
{
    QSqlQuery begin(db);
    if (!begin.exec(u"BEGIN IMMEDIATE"_s))
        return failed(begin);

    std::vector<quint64> written;
    {
        Batch batch(db);
        if (!batch.prepare())
            return rollBack(db, batch.error());
        for (const RecData &rec : records) {
            const std::vector<quint64> hashes = keysOf(rec).hashes();
            if (hashes.empty())
                continue;
            if (!batch.write(rec, hashes, runStart, firstSaved))
                return rollBack(db, batch.error());
            written.insert(written.end(), hashes.begin(), hashes.end());
        }
    }
    QSqlQuery commit(db);
    if (!commit.exec(u"COMMIT"_s))
        return rollBack(db, failed(commit));
    keysWritten.insert(keysWritten.end(), written.begin(), written.end());
    return {};
}

StoreResult inWriteTransaction(QSqlDatabase &db, std::initializer_list<QString> statements)
{
    QSqlQuery query(db);
    if (!query.exec(u"BEGIN IMMEDIATE"_s))
        return failed(query);
    for (const QString &sql : statements) {
        if (!query.exec(sql))
            return rollBack(db, failed(query));
    }
    if (!query.exec(u"COMMIT"_s))
        return rollBack(db, failed(query));
    return {};
}

} // namespace narute
