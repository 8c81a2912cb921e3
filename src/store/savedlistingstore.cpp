/*
 * Keeps saved listings in an SQLite file inside a folder, and answers whether a listing was saved
 * before from a KeyMirror of key hashes held in memory. open makes a Qt connection under its own
 * name, prepares the schema and notes the last key_batch id, and loadKeys reads the mirror up to
 * that id. A recording runs beginRecording, then addToRecording for each listing, then
 * commitRecording or abandonRecording, all inside one write transaction, and record drives that
 * sequence. While writing, the busy wait is m_writeWait, and it goes back to kOpenWait afterwards.
 * The connection serves only the thread that opened it.
 */
#include "savedlistingstore.h"

#include "listingkeys.h"
#include "sqlitereason.h"
#include "sqltransaction.h"
#include "storerecording.h"
#include "storeschema.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <atomic>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

const QString kDriver = u"QSQLITE"_s;

QString newConnectionName()
{
    // The counter gives each store its own connection name, across threads too; Qt replaces a
    // connection added under a name already in use.
    static std::atomic<int> next{0};
    return u"narute-saved-listings-"_s + QString::number(next++);
}

QString nowWithOffset()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The ISO text carries the local offset, ending for example in +09:00, instead of a bare local
    // time.
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate);
}

void setWait(QSqlDatabase &db, std::chrono::milliseconds wait)
{
    QSqlQuery(db).exec(u"PRAGMA busy_timeout = "_s + QString::number(wait.count()));
}

} // namespace

// A recording under way: its write transaction is open.
struct SavedListingStore::Recording
{
    QSqlDatabase db;
    std::unique_ptr<SavedListingWriter> writer;
    // Holds the first error of add; once it is set, addToRecording refuses further listings and
    // commitRecording rolls back.
    FileWriteResult result;
};

SavedListingStore::SavedListingStore() = default;

SavedListingStore::~SavedListingStore()
{
    close();
}

FileWriteResult SavedListingStore::withPath(FileWriteResult result) const
{
    result.path = m_path;
    return result;
}

FileWriteResult SavedListingStore::open(const QString &folder)
{
    // Reopening drops any recording and the mirror first. m_path is set before any check, so every
    // failure names the file.
    close();
    m_path = QDir::toNativeSeparators(QDir(folder).filePath(kFileName.toString()));
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        return failure(storeReasonNoDriver());

    const QString name = newConnectionName();
    FileWriteResult result;
    {
        // The handle lives only in this block, so no copy of it remains when removeDatabase runs
        // on failure.
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
        db.setDatabaseName(QDir(folder).filePath(kFileName.toString()));
        db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT="_s + QString::number(kOpenWait.count()));
        if (!db.open()) {
            result = withPath(sqliteFailure(db.lastError()));
        } else {
            result = withPath(prepareStoreSchema(db));
            // The key rows are few (one a recording): reading where they end
            // fixes which keys contains will know, and finds a file whose
            // pages are overwritten, without reading a key.
            if (result.ok) {
                QSqlQuery last(db);
                // coalesce gives 0 for an empty table. The id becomes the upTo of syncKeys, so key
                // rows that other programs add later wait for the next recording's full sync.
                if (last.exec(u"SELECT coalesce(max(id), 0) FROM key_batch"_s) && last.next())
                    m_keysAtOpen = last.value(0).toLongLong();
                else
                    result = withPath(failedQuery(last));
            }
            // WAL keeps the file sound after a crash with synchronous NORMAL;
            // at worst the last records are lost, never the file. 8 MiB of
            // cache keep a 100,000-record export under three seconds; more
            // would only make a long run's memory grow.
            if (result.ok) {
                QSqlQuery(db).exec(u"PRAGMA synchronous = NORMAL"_s);
                QSqlQuery(db).exec(u"PRAGMA cache_size = -8192"_s);
            }
        }
    }
    if (result.ok) {
        m_connection = name;
        m_thread = QThread::currentThreadId();
    } else {
        // On failure m_connection stays empty and the connection name is freed.
        QSqlDatabase::removeDatabase(name);
    }
    return result;
}

FileWriteResult SavedListingStore::loadKeys()
{
    if (!isOpen())
        return failure(storeReasonNotOpen());
    return syncKeys();
}

FileWriteResult SavedListingStore::syncKeys() const
{
    if (!isOpen())
        return failure(storeReasonNotOpen());
    // A connection serves only the thread that made it.
    Q_ASSERT(QThread::currentThreadId() == m_thread);
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const FileWriteResult result = syncKeyMirror(db, m_mirror, m_keysAtOpen);
    if (!result.ok)
        return withPath(result);
    // Set only on success; a failed sync may still have left part of the new rows in the mirror.
    m_keysLoaded = true;
    return {};
}

void SavedListingStore::close()
{
    // The recording is rolled back while its connection still exists.
    abandonRecording();
    m_mirror = {};
    m_keysLoaded = false;
    if (m_connection.isEmpty())
        return;
    const QString name = m_connection;
    m_connection.clear();
    // The temporary handle is gone by the end of this statement, before removeDatabase runs.
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

bool SavedListingStore::contains(const RecData &listing) const
{
    // An empty mirror answers no without normalising the listing.
    return keysReady() && !m_mirror.keys.isEmpty() && contains(keysOf(listing));
}

bool SavedListingStore::contains(const ListingKeys &keys) const
{
    if (!keysReady())
        return false;
    // A match on any one key is enough. The kind is part of the hash, so a number never matches a
    // mail.
    for (const quint64 hash : keys.hashes()) {
        if (m_mirror.keys.contains(hash))
            return true;
    }
    return false;
}

bool SavedListingStore::existsIn(const QString &folder)
{
    return QFileInfo::exists(QDir(folder).filePath(kFileName.toString()));
}

FileWriteResult SavedListingStore::record(std::span<const RecData> records, const QString &runStart)
{
    return record(RecordSource([records](const RecordSource::Visitor &visit, QString *) {
                      // all_of stops at the first listing the visitor refuses, so a failed add
                      // ends the walk.
                      return std::all_of(records.begin(), records.end(), visit);
                  }),
                  runStart);
}

FileWriteResult SavedListingStore::record(const RecordSource &records, const QString &runStart)
{
    FileWriteResult result = beginRecording(runStart);
    if (!result.ok)
        return result;
    QString reason;
    // A false forEach while the recording is still sound means the source itself failed, and its
    // reason is returned. When the writer failed instead, commitRecording rolls back and returns
    // the writer's error.
    if (!records.forEach([this](const RecData &listing) { return addToRecording(listing); }, &reason)
        && m_recording->result.ok) {
        abandonRecording();
        return withPath(FileWriteResult::failure(QString(), reason));
    }
    return commitRecording();
}

bool SavedListingStore::isOwnThread() const
{
    return QThread::currentThreadId() == m_thread;
}

FileWriteResult SavedListingStore::beginRecording(const QString &runStart)
{
    abandonRecording();
    if (!isOpen())
        return failure(storeReasonNotOpen());
    auto recording = std::make_unique<Recording>();
    recording->db = QSqlDatabase::database(m_connection, false);
    setWait(recording->db, m_writeWait);
    FileWriteResult result = beginWrite(recording->db);
    // Once the transaction has begun, the mirror is read with no upper bound, so it holds exactly
    // the database's keys before the writer is given them.
    if (result.ok) {
        // What other programs recorded since is kept even if this fails.
        result = syncKeyMirror(recording->db, m_mirror);
        recording->writer =
            std::make_unique<SavedListingWriter>(recording->db, runStart, nowWithOffset(), m_mirror.keys);
        if (result.ok && !recording->writer->prepare())
            result = recording->writer->error();
        if (!result.ok)
            rollBack(recording->db);
    }
    if (!result.ok) {
        // The wait goes back to kOpenWait whether or not the transaction began.
        setWait(recording->db, kOpenWait);
        return withPath(result);
    }
    m_recording = std::move(recording);
    return {};
}

bool SavedListingStore::addToRecording(const RecData &listing)
{
    if (!m_recording || !m_recording->result.ok)
        return false;
    if (m_recording->writer->add(listing))
        return true;
    m_recording->result = m_recording->writer->error();
    return false;
}

FileWriteResult SavedListingStore::commitRecording()
{
    if (!m_recording)
        return failure(storeReasonNotOpen());
    // Moved out first, so no recording remains whatever the outcome.
    const std::unique_ptr<Recording> recording = std::move(m_recording);
    QSqlDatabase &db = recording->db;
    const std::vector<quint64> &added = recording->writer->added();
    qint64 batch = 0;
    FileWriteResult result = recording->result;
    // A recording that added no new key writes no key_batch row, and batch stays 0.
    if (result.ok && !added.empty())
        result = appendKeyBatch(db, added, batch);
    if (result.ok)
        result = commitWrite(db);
    if (!result.ok)
        rollBack(db);
    setWait(db, kOpenWait);
    if (!result.ok)
        return withPath(result);
    // The mirror was brought up to the database inside the transaction.
    m_keysLoaded = true;
    for (const quint64 hash : added)
        m_mirror.keys.insert(hash);
    // Counting its own row keeps the mirror in step, so the next sync reads only the rows added
    // after it.
    if (batch > 0) {
        m_mirror.lastBatch = batch;
        ++m_mirror.batchesRead;
    }
    return {};
}

void SavedListingStore::abandonRecording()
{
    if (!m_recording)
        return;
    const std::unique_ptr<Recording> recording = std::move(m_recording);
    rollBack(recording->db);
    setWait(recording->db, kOpenWait);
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
        // SQLite integers are signed, so the hash is bound as a qint64 with the same bits. Hashes
        // are tried in ascending order, and the first one that finds a row gives the origin.
        query.bindValue(0, static_cast<qint64>(hash));
        if (query.exec() && query.next())
            return SavedOrigin{query.value(0).toString(), query.value(1).toString()};
    }
    return std::nullopt;
}

FileWriteResult SavedListingStore::forget()
{
    if (!isOpen())
        return failure(storeReasonNotOpen());
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    setWait(db, m_writeWait);
    const FileWriteResult result = inWriteTransaction(
        db, {u"DELETE FROM listing_key"_s, u"DELETE FROM listing"_s, u"DELETE FROM key_batch"_s});
    setWait(db, kOpenWait);
    if (!result.ok)
        return withPath(result);
    // The mirror is emptied to match and counts as loaded, since an empty store has no keys to
    // read; lastBatch keeps its value.
    m_mirror.keys.clear();
    m_mirror.batchesRead = 0;
    m_keysLoaded = true;
    return {};
}

} // namespace narute
