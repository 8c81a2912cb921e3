/*
 * SavedListingWriter adds listings one by one through three prepared SQLite statements kept in its
 * Statements helper on the raw connection. add hashes a listing's keys, drops those already in the
 * caller's set or added in this batch, and attaches the rest either to the listing that owns one
 * of its known keys or to a new listing row. m_addedNow lets later listings in the same batch find
 * rows added earlier without a query, and m_added keeps the new keys in order. prepare() must
 * succeed before add(); after a false return, error() holds SQLite's reason.
 */
#include "storerecording.h"

#include "listingkeys.h"
#include "sqltransaction.h"

#include "sqlitereason.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace narute {
namespace {

// SQLite keeps 64-bit integers signed; the bits are the hash.
qint64 asStored(quint64 hash)
{
    // The bits are kept as they are, e.g. 0xFFFFFFFFFFFFFFFF is stored as -1.
    return static_cast<qint64>(hash);
}

// The connection under the driver: a recording binds a few hundred thousand
// values, and the driver's own binding costs more than SQLite's writing.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    // Without a driver, or with a handle that is not SQLite's, this returns null and prepare()
    // reports the missing driver.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// A null QString binds as an empty text; the columns hold text, empty or not.
int bindText(sqlite3_stmt *statement, int position, const QString &value)
{
    // A null QString gets a pointer to an empty literal so SQLite stores empty text rather than
    // NULL; the length is in bytes, e.g. 5 characters bind as 10.
    const void *text = value.isNull() ? static_cast<const void *>(u"") : value.utf16();
    return sqlite3_bind_text16(statement, position, text, int(value.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
}

} // namespace

class SavedListingWriter::Statements
{
public:
    explicit Statements(QSqlDatabase &db) : m_db(handleOf(db)) {}
    ~Statements()
    {
        // Statements never prepared are still null, which sqlite3_finalize accepts.
        for (sqlite3_stmt *statement : {m_find, m_addListing, m_addKey})
            sqlite3_finalize(statement);
    }
    Statements(const Statements &) = delete;
    Statements &operator=(const Statements &) = delete;

    bool prepare()
    {
        if (!m_db) {
            m_error = FileWriteResult::failure(QString(), storeReasonNoDriver());
            return false;
        }
        // The chain stops at the first statement that fails to prepare, with its reason noted.
        return prepareOne(m_find, "SELECT listing_id FROM listing_key WHERE hash = ?")
            && prepareOne(m_addListing, "INSERT INTO listing (name, phone, fax, prefecture, municipality, "
                                        "street, mail, first_saved, run_start) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            && prepareOne(m_addKey, "INSERT INTO listing_key (hash, listing_id) VALUES (?, ?)");
    }

    // The listing a key of the database belongs to; -1 on failure.
    qint64 listingOf(quint64 hash)
    {
        sqlite3_reset(m_find);
        // A key the caller's set holds but the table lacks gives no row and counts as a failure,
        // which is why `saved` must match the database.
        if (sqlite3_bind_int64(m_find, 1, asStored(hash)) != SQLITE_OK || sqlite3_step(m_find) != SQLITE_ROW)
            return noteFailure();
        return sqlite3_column_int64(m_find, 0);
    }

    // The new listing's id; -1 on failure.
    qint64 addListing(const RecData &rec, const QString &runStart, const QString &firstSaved)
    {
        sqlite3_reset(m_addListing);
        int i = 1;
        // Positions 1 to 7 follow the INSERT's column order; 8 and 9 below are first_saved and
        // run_start.
        for (const int field : {FieldName, FieldPhone, FieldFax, FieldPrefecture, FieldCity, FieldStreet, FieldMail})
            if (bindText(m_addListing, i++, rec[field]) != SQLITE_OK)
                return noteFailure();
        if (bindText(m_addListing, i++, firstSaved) != SQLITE_OK || bindText(m_addListing, i, runStart) != SQLITE_OK
            || sqlite3_step(m_addListing) != SQLITE_DONE)
            return noteFailure();
        // The rowid of the insert just stepped is the new listing's id.
        return sqlite3_last_insert_rowid(m_db);
    }

    bool addKey(quint64 hash, qint64 listing)
    {
        sqlite3_reset(m_addKey);
        if (sqlite3_bind_int64(m_addKey, 1, asStored(hash)) == SQLITE_OK
            && sqlite3_bind_int64(m_addKey, 2, listing) == SQLITE_OK && sqlite3_step(m_addKey) == SQLITE_DONE)
            return true;
        noteFailure();
        return false;
    }

    const FileWriteResult &error() const { return m_error; }

private:
    bool prepareOne(sqlite3_stmt *&statement, const char *sql)
    {
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK)
            return true;
        noteFailure();
        return false;
    }

    // Keeps SQLite's reason, in the words the driver would report it with;
    // -1 for the callers that return an id.
    qint64 noteFailure()
    {
        // The extended code goes in as the native code, so the reason is mapped the same way as a
        // driver error.
        m_error = sqliteFailure(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(m_db)),
                                          QSqlError::StatementError, QString::number(sqlite3_extended_errcode(m_db))));
        return -1;
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_find = nullptr;
    sqlite3_stmt *m_addListing = nullptr;
    sqlite3_stmt *m_addKey = nullptr;
    FileWriteResult m_error;
};

SavedListingWriter::SavedListingWriter(QSqlDatabase &db, QString runStart, QString firstSaved,
                                       const QSet<quint64> &saved)
    : m_sql(std::make_unique<Statements>(db))
    , m_runStart(std::move(runStart))
    , m_firstSaved(std::move(firstSaved))
    , m_saved(saved)
{
}

SavedListingWriter::~SavedListingWriter() = default;

bool SavedListingWriter::prepare()
{
    return m_sql->prepare();
}

const FileWriteResult &SavedListingWriter::error() const
{
    return m_sql->error();
}

bool SavedListingWriter::add(const RecData &rec)
{
    const auto known = [&](quint64 hash) { return m_saved.contains(hash) || m_addedNow.contains(hash); };
    const std::vector<quint64> hashes = keysOf(rec).hashes();
    std::vector<quint64> fresh;
    std::copy_if(hashes.begin(), hashes.end(), std::back_inserter(fresh), [&](quint64 h) { return !known(h); });
    // When every key is known, e.g. a listing saved in an earlier run, nothing is written and it
    // counts as success.
    if (fresh.empty())
        return true;
    qint64 listing = -1;
    // The first known key in hash order picks the listing: from this batch's map when added now,
    // otherwise from the database.
    if (const auto knownKey = std::find_if(hashes.begin(), hashes.end(), known); knownKey != hashes.end())
        listing = m_addedNow.contains(*knownKey) ? m_addedNow.value(*knownKey) : m_sql->listingOf(*knownKey);
    else
        listing = m_sql->addListing(rec, m_runStart, m_firstSaved);
    if (listing < 0)
        return false;
    for (const quint64 hash : fresh) {
        if (!m_sql->addKey(hash, listing))
            return false;
        // Recording each key at once lets a later listing in the batch that shares it join this
        // listing.
        m_addedNow.insert(hash, listing);
        m_added.push_back(hash);
    }
    return true;
}

} // namespace narute
