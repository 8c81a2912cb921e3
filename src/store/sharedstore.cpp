/*
 * Talks to the team's PostgreSQL store through a Qt SQL QPSQL connection whose name is unique to
 * this store. open must come first: it connects, makes or upgrades the tables, and learns
 * current_user, which recordAll stamps on every key it inserts. lookUp, checkPage and recordAll
 * send keys as bigint arrays and fill the m_asked and m_saved sets, so contains answers from
 * memory. Only the first look-up failure is kept. keyCount gives the server's estimate instead of
 * an exact count once the table is large.
 */
#include "sharedstore.h"

#include "listingkeys.h"
#include "sharedsql.h"
#include "sharedstoreschema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Keys go to the server as one bigint[] parameter per statement, this many
// at most, so a statement stays a few hundred kilobytes.
constexpr qsizetype kKeysPerStatement = 20000;

// Up to this many keys (by the server's estimate) the count is exact.
constexpr qint64 kExactCountLimit = 1000000;

} // namespace

SharedStore::SharedStore() = default;

SharedStore::~SharedStore()
{
    close();
}

void SharedStore::close()
{
    if (m_connection.isEmpty())
        return;
    // The handles that database() returns are temporaries, gone before removeDatabase runs, as Qt
    // requires for a connection it removes.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

FileWriteResult SharedStore::open(const StoreAddress &address)
{
    // Opening again first drops the previous connection; m_server is set before any check, so even
    // a failure names the server.
    close();
    m_server = address.serverName();
    if (!QSqlDatabase::isDriverAvailable(u"QPSQL"_s))
        return failure(u"PostgreSQL のドライバー (QPSQL) がありません。"_s);
    const QString name = u"narute-shared-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool opened = false;
    QString reason;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, name);
        db.setHostName(address.host);
        db.setPort(address.port);
        db.setDatabaseName(address.database);
        db.setUserName(address.user);
        db.setConnectOptions(address.options);
        if (!db.open()) {
            reason = sqlReason(db.lastError());
        } else {
            const SchemaOutcome schema = ensureSharedSchema(db);
            m_schemaVersion = schema.version;
            QSqlQuery query(db);
            if (!schema.error.isEmpty())
                reason = schema.error;
            else if (!query.exec(u"SELECT current_user"_s) || !query.next())
                reason = sqlReason(query.lastError());
            else
                m_member = query.value(0).toString();
            opened = reason.isEmpty();
        }
    }
    // By here db and query are out of scope, so removing the failed connection leaves no handle to
    // it.
    if (!opened) {
        QSqlDatabase::removeDatabase(name);
        return failure(reason);
    }
    m_connection = name;
    return {};
}

// Each key is asked at most once per store: keys in m_asked and repeats within this call are
// skipped, so two listings that share a phone key send it once.
FileWriteResult SharedStore::lookUp(const std::vector<ListingKeys> &listings)
{
    QSet<quint64> seen;
    std::vector<quint64> fresh;
    for (const ListingKeys &keys : listings)
        for (quint64 h : keys.hashes())
            if (!m_asked.contains(h) && !seen.contains(h)) {
                seen.insert(h);
                fresh.push_back(h);
            }
    if (fresh.empty())
        return {};
    if (!isOpen())
        return failure(u"not open"_s);
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Sent in batches of kKeysPerStatement: 45000 new keys go as [0,20000), [20000,40000) and
    // [40000,45000). A failing batch returns before m_asked is updated, while keys found by
    // earlier batches stay in m_saved.
    for (size_t from = 0; from < fresh.size(); from += kKeysPerStatement) {
        const size_t to = std::min(fresh.size(), from + size_t(kKeysPerStatement));
        QSqlQuery query(db);
        query.prepare(u"SELECT key_hash FROM narute_saved_keys WHERE key_hash = ANY(CAST(? AS bigint[]))"_s);
        query.addBindValue(bigintArray(fresh, from, to));
        if (!query.exec())
            return lookUpFailed(failure(sqlReason(query.lastError())));
        while (query.next())
            m_saved.insert(quint64(query.value(0).toLongLong()));
    }
    // Keys not answered are asked again with the next page.
    m_asked.unite(seen);
    return {};
}

// Returns the failure it was given, so callers can return it in one step; later failures never
// replace the first.
FileWriteResult SharedStore::lookUpFailed(const FileWriteResult &failed)
{
    if (!m_lookUpFailure)
        m_lookUpFailure = failed;
    return failed;
}

// True when any key is in m_saved, which holds only what lookUp, checkPage and recordAll have
// learnt; a key never asked counts as not saved.
bool SharedStore::contains(const ListingKeys &keys) const
{
    for (quint64 h : keys.hashes())
        if (m_saved.contains(h))
            return true;
    return false;
}

void appendSharedKeys(std::vector<quint64> &hashes, const RecData &record)
{
    const std::vector<quint64> keys = keysOf(record).hashes();
    hashes.insert(hashes.end(), keys.begin(), keys.end());
}

std::optional<SharedRecording> sharedRecordingOf(const RecordSource &records, const QString &runStart,
                                                 const QString &fileName, QString *reason)
{
    SharedRecording recording{runStart, fileName, {}};
    // The callback returns true to go on through every record; when forEach returns false the
    // source could not be read, and reason says why.
    const bool read = records.forEach(
        [&recording](const RecData &record) {
            appendSharedKeys(recording.hashes, record);
            return true;
        },
        reason);
    if (!read)
        return std::nullopt;
    return recording;
}

FileWriteResult SharedStore::record(const RecordSource &records, const QString &runStart, const QString &fileName)
{
    // Checked before the records are read, so a closed store does not read the source.
    if (!isOpen())
        return failure(u"not open"_s);
    QString readReason;
    std::optional<SharedRecording> recording = sharedRecordingOf(records, runStart, fileName, &readReason);
    if (!recording)
        return failure(readReason);
    return record(*recording);
}

FileWriteResult SharedStore::record(const SharedRecording &recording)
{
    return recordAll({recording});
}

FileWriteResult SharedStore::recordAll(const std::vector<SharedRecording> &recordings)
{
    if (!isOpen())
        return failure(u"not open"_s);
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction())
        return failure(sqlReason(db.lastError()));
    for (const SharedRecording &recording : recordings) {
        // In the index's order and once each: the server then walks the key
        // index from one end to the other instead of jumping about it.
        std::vector<quint64> hashes = recording.hashes;
        // Sorted as signed values, the order of the bigint index: a hash with the top bit set,
        // such as 0x8000000000000000, comes before 1. std::unique after the sort then drops each
        // repeated key.
        std::sort(hashes.begin(), hashes.end(), [](quint64 a, quint64 b) { return qint64(a) < qint64(b); });
        hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
        for (size_t from = 0; from < hashes.size(); from += kKeysPerStatement) {
            const size_t to = std::min(hashes.size(), from + size_t(kKeysPerStatement));
            QSqlQuery query(db);
            // ON CONFLICT DO NOTHING keeps the member, run and file of whoever recorded a key
            // first; this run's row for that key is dropped without a failure.
            query.prepare(u"INSERT INTO narute_saved_keys (key_hash, member, run_start, file_name)"
                          " SELECT unnest(CAST(? AS bigint[])), ?, ?, ?"
                          " ON CONFLICT (key_hash) DO NOTHING"_s);
            query.addBindValue(bigintArray(hashes, from, to));
            query.addBindValue(m_member);
            query.addBindValue(recording.runStart);
            query.addBindValue(recording.fileName);
            if (!query.exec()) {
                const FileWriteResult failed = failure(sqlReason(query.lastError()));
                db.rollback();
                return failed;
            }
        }
    }
    if (!db.commit())
        return failure(sqlReason(db.lastError()));
    // The caches learn the keys only after the commit, so contains and lookUp then treat them as
    // saved without asking the server.
    for (const SharedRecording &recording : recordings)
        for (quint64 h : recording.hashes) {
            m_asked.insert(h);
            m_saved.insert(h);
        }
    return {};
}

bool SharedStore::connectionLost() const
{
    if (!isOpen())
        return true;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // Any failure of this trivial query is taken to mean the connection is gone.
    return !query.exec(u"SELECT 1"_s);
}

std::optional<SharedStore::KeyCount> SharedStore::keyCount() const
{
    if (!isOpen())
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // reltuples is kept by VACUUM and ANALYZE (autovacuum on a table that
    // grows); counting ten million rows takes seconds, the estimate none.
    if (!query.exec(u"SELECT reltuples::bigint FROM pg_class WHERE oid = 'narute_saved_keys'::regclass"_s) ||
        !query.next())
        return std::nullopt;
    const qint64 estimate = query.value(0).toLongLong();
    // Any estimate below the limit, including a negative one for a table not yet analysed, falls
    // through to the exact count: an estimate of 999999 is counted, while 1000000 is returned
    // flagged as estimated.
    if (estimate >= kExactCountLimit)
        return KeyCount{estimate, true};
    if (!query.exec(u"SELECT count(*) FROM narute_saved_keys"_s) || !query.next())
        return std::nullopt;
    return KeyCount{query.value(0).toLongLong(), false};
}

} // namespace narute
