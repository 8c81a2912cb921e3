#include "savedlistingstore.h"

#include "listingkeys.h"
#include "sqlitereason.h"
#include "storerecording.h"
#include "storeschema.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

const QString kDriver = u"QSQLITE"_s;

QString newConnectionName()
{
    static std::atomic<int> next{0};
    return u"narute-saved-listings-"_s + QString::number(next++);
}

QString nowWithOffset()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate);
}

void setWait(QSqlDatabase &db, std::chrono::milliseconds wait)
{
    QSqlQuery(db).exec(u"PRAGMA busy_timeout = "_s + QString::number(wait.count()));
}

} // namespace

SavedListingStore::SavedListingStore() = default;

SavedListingStore::~SavedListingStore()
{
    close();
}

StoreResult SavedListingStore::open(const QString &folder)
{
    close();
    m_path = QDir::toNativeSeparators(QDir(folder).filePath(kFileName.toString()));
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        return failure(storeReasonNoDriver());

    const QString name = newConnectionName();
    StoreResult result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
        db.setDatabaseName(QDir(folder).filePath(kFileName.toString()));
        db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT="_s + QString::number(kOpenWait.count()));
        if (!db.open()) {
            result = failure(sqliteFailureReason(db.lastError()));
        } else {
            result = prepareStoreSchema(db);
            result.path = m_path;
            // WAL keeps the file sound after a crash with synchronous NORMAL;
            // at worst the last records are lost, never the file.
            if (result.ok)
                QSqlQuery(db).exec(u"PRAGMA synchronous = NORMAL"_s);
        }
    }
    if (result.ok) {
        m_connection = name;
        result = loadKeys();
    }
    if (!result.ok) {
        if (isOpen())
            close();
        else
            QSqlDatabase::removeDatabase(name);
    }
    return result;
}

StoreResult SavedListingStore::loadKeys()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(u"SELECT count(*) FROM listing_key"_s) || !query.next())
        return failure(sqliteFailureReason(query.lastError()));
    m_keys.clear();
    m_keys.reserve(query.value(0).toLongLong());
    if (!query.exec(u"SELECT hash FROM listing_key"_s))
        return failure(sqliteFailureReason(query.lastError()));
    while (query.next())
        m_keys.insert(static_cast<quint64>(query.value(0).toLongLong()));
    // A damaged page shows up as an error in the middle of the scan.
    if (query.lastError().isValid())
        return failure(sqliteFailureReason(query.lastError()));
    return {};
}

void SavedListingStore::close()
{
    m_keys.clear();
    if (m_connection.isEmpty())
        return;
    const QString name = m_connection;
    m_connection.clear();
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

bool SavedListingStore::contains(const RecData &listing) const
{
    return contains(keysOf(listing));
}

bool SavedListingStore::contains(const ListingKeys &keys) const
{
    if (m_keys.isEmpty())
        return false;
    for (const quint64 hash : keys.hashes()) {
        if (m_keys.contains(hash))
            return true;
    }
    return false;
}

StoreResult SavedListingStore::record(std::span<const RecData> records, const QString &runStart)
{
    if (!isOpen())
        return failure(storeReasonNotOpen());
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    setWait(db, m_writeWait);
    std::vector<quint64> written;
    StoreResult result = writeSavedListings(db, records, runStart, nowWithOffset(), written);
    setWait(db, kOpenWait);
    if (!result.ok) {
        result.path = m_path;
        return result;
    }
    for (const quint64 hash : written)
        m_keys.insert(hash);
    return {};
}

std::optional<qint64> SavedListingStore::count() const
{
    if (!isOpen())
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(u"SELECT count(*) FROM listing"_s) || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

std::optional<SavedOrigin> SavedListingStore::origin(const RecData &listing) const
{
    if (!isOpen())
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.prepare(u"SELECT l.first_saved, l.run_start FROM listing_key k "
                       "JOIN listing l ON l.id = k.listing_id WHERE k.hash = ?"_s))
        return std::nullopt;
    for (const quint64 hash : keysOf(listing).hashes()) {
        query.bindValue(0, static_cast<qint64>(hash));
        if (query.exec() && query.next())
            return SavedOrigin{query.value(0).toString(), query.value(1).toString()};
    }
    return std::nullopt;
}

StoreResult SavedListingStore::forget()
{
    if (!isOpen())
        return failure(storeReasonNotOpen());
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    setWait(db, m_writeWait);
    StoreResult result = inWriteTransaction(db, {u"DELETE FROM listing_key"_s, u"DELETE FROM listing"_s});
    setWait(db, kOpenWait);
    if (!result.ok) {
        result.path = m_path;
        return result;
    }
    m_keys.clear();
    return {};
}

} // namespace narute
