#include "storerecording.h"

#include "listingkeys.h"
#include "sqltransaction.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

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

class Statements
{
public:
    explicit Statements(QSqlDatabase &db) : m_find(db), m_addListing(db), m_addKey(db) {}

    bool prepare()
    {
        return prepareOne(m_find, u"SELECT listing_id FROM listing_key WHERE hash = ?"_s)
            && prepareOne(m_addListing, u"INSERT INTO listing (name, phone, fax, prefecture, municipality, "
                                        "street, mail, first_saved, run_start) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s)
            && prepareOne(m_addKey, u"INSERT INTO listing_key (hash, listing_id) VALUES (?, ?)"_s);
    }

    // The listing a key of the database belongs to; -1 on failure.
    qint64 listingOf(quint64 hash)
    {
        m_find.bindValue(0, asStored(hash));
        if (!m_find.exec() || !m_find.next())
            return noteFailure(m_find);
        const qint64 id = m_find.value(0).toLongLong();
        m_find.finish();
        return id;
    }

    // The new listing's id; -1 on failure.
    qint64 addListing(const RecData &rec, const QString &runStart, const QString &firstSaved)
    {
        int i = 0;
        for (const int field : {FieldName, FieldPhone, FieldFax, FieldPrefecture, FieldCity, FieldStreet, FieldMail})
            m_addListing.bindValue(i++, asText(rec[field]));
        m_addListing.bindValue(i++, asText(firstSaved));
        m_addListing.bindValue(i, asText(runStart));
        if (!m_addListing.exec())
            return noteFailure(m_addListing);
        return m_addListing.lastInsertId().toLongLong();
    }

    bool addKey(quint64 hash, qint64 listing)
    {
        m_addKey.bindValue(0, asStored(hash));
        m_addKey.bindValue(1, listing);
        if (m_addKey.exec())
            return true;
        noteFailure(m_addKey);
        return false;
    }

    const StoreResult &error() const { return m_error; }

private:
    bool prepareOne(QSqlQuery &query, const QString &sql)
    {
        if (query.prepare(sql))
            return true;
        noteFailure(query);
        return false;
    }

    // Keeps the reason; -1 for the callers that return an id.
    qint64 noteFailure(const QSqlQuery &query)
    {
        m_error = failedQuery(query);
        return -1;
    }

    QSqlQuery m_find;
    QSqlQuery m_addListing;
    QSqlQuery m_addKey;
    StoreResult m_error;
};

} // namespace

StoreResult writeSavedListings(QSqlDatabase &db, const RecordSource &records, const QString &runStart,
                               const QString &firstSaved, const QSet<quint64> &saved,
                               std::vector<quint64> &added)
{
    Statements sql(db);
    if (!sql.prepare())
        return sql.error();
    QHash<quint64, qint64> addedNow; // this batch's keys and their listings
    const auto known = [&](quint64 hash) { return saved.contains(hash) || addedNow.contains(hash); };

    bool sqlFailed = false;
    const auto recordOne = [&](const RecData &rec) {
        const std::vector<quint64> hashes = keysOf(rec).hashes();
        std::vector<quint64> fresh;
        std::copy_if(hashes.begin(), hashes.end(), std::back_inserter(fresh), [&](quint64 h) { return !known(h); });
        if (fresh.empty())
            return true;
        qint64 listing = -1;
        if (const auto knownKey = std::find_if(hashes.begin(), hashes.end(), known); knownKey != hashes.end())
            listing = addedNow.contains(*knownKey) ? addedNow.value(*knownKey) : sql.listingOf(*knownKey);
        else
            listing = sql.addListing(rec, runStart, firstSaved);
        if (listing < 0)
            return !(sqlFailed = true);
        for (const quint64 hash : fresh) {
            if (!sql.addKey(hash, listing))
                return !(sqlFailed = true);
            addedNow.insert(hash, listing);
            added.push_back(hash);
        }
        return true;
    };
    QString reason;
    if (records.forEach(recordOne, &reason))
        return {};
    return sqlFailed ? sql.error() : StoreResult::failure(QString(), reason);
}

} // namespace narute
