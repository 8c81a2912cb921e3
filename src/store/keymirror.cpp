/*
 * Keeps an in-memory set of listing key hashes in step with the key_batch table, where each row
 * stores many 64-bit hashes as one little-endian blob. appendKeyBatch packs a batch, inserts it
 * and returns its id. syncKeyMirror reads only the batches after the mirror's lastBatch, up to a
 * given id. It starts over when the count of batches up to lastBatch no longer matches what the
 * mirror has read.
 */
#include "keymirror.h"

#include "sqlitereason.h"
#include "sqltransaction.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr qsizetype kHashBytes = 8;

bool readBatch(const QByteArray &blob, QSet<quint64> &keys)
{
    // A blob whose length is not a multiple of 8 bytes cannot be split into hashes, and the caller
    // reports it as damage. The size is checked before any key is inserted.
    if (blob.size() % kHashBytes != 0)
        return false;
    const uchar *data = reinterpret_cast<const uchar *>(blob.constData());
    for (qsizetype at = 0; at < blob.size(); at += kHashBytes)
        keys.insert(qFromLittleEndian<quint64>(data + at));
    return true;
}

} // namespace

FileWriteResult syncKeyMirror(QSqlDatabase &db, KeyMirror &mirror, qint64 upTo)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(u"SELECT count(*) FROM key_batch WHERE id <= ?"_s))
        return failedQuery(query);
    query.bindValue(0, mirror.lastBatch);
    if (!query.exec() || !query.next())
        return failedQuery(query);
    // When the count differs from batchesRead, the mirror is cleared and every batch is read again
    // from the start.
    if (query.value(0).toLongLong() != mirror.batchesRead)
        mirror = KeyMirror{};
    query.finish();

    if (mirror.keys.isEmpty()) {
        if (!query.exec(u"SELECT count(*) FROM listing_key"_s) || !query.next())
            return failedQuery(query);
        // A fresh mirror reserves room for listing_key's row count, so the set does not rehash
        // while it fills.
        mirror.keys.reserve(query.value(0).toLongLong());
        query.finish();
    }
    // ORDER BY id keeps lastBatch at the highest id read, so the next sync continues after it.
    if (!query.prepare(u"SELECT id, hashes FROM key_batch WHERE id > ? AND id <= ? ORDER BY id"_s))
        return failedQuery(query);
    query.bindValue(0, mirror.lastBatch);
    query.bindValue(1, upTo);
    if (!query.exec())
        return failedQuery(query);
    while (query.next()) {
        if (!readBatch(query.value(1).toByteArray(), mirror.keys))
            return FileWriteResult::damage({}, storeReasonDamaged());
        // Both counters advance one batch at a time, so a failing batch leaves them at the last
        // batch read whole.
        mirror.lastBatch = query.value(0).toLongLong();
        ++mirror.batchesRead;
    }
    // A damaged page shows up as an error in the middle of the scan.
    if (query.lastError().isValid())
        return failedQuery(query);
    // A default FileWriteResult is success.
    return {};
}

FileWriteResult appendKeyBatch(QSqlDatabase &db, const std::vector<quint64> &keys, qint64 &batchId)
{
    // Each key takes 8 bytes, with key i at offset 8 * i. Little-endian order makes the blob read
    // the same on any host.
    QByteArray blob(static_cast<qsizetype>(keys.size()) * kHashBytes, Qt::Uninitialized);
    uchar *data = reinterpret_cast<uchar *>(blob.data());
    for (size_t i = 0; i < keys.size(); ++i)
        qToLittleEndian(keys[i], data + i * kHashBytes);
    QSqlQuery query(db);
    if (!query.prepare(u"INSERT INTO key_batch (hashes) VALUES (?)"_s))
        return failedQuery(query);
    query.bindValue(0, blob);
    if (!query.exec())
        return failedQuery(query);
    // The new row's id goes back to the caller, which can pass it to syncKeyMirror as upTo.
    batchId = query.lastInsertId().toLongLong();
    return {};
}

} // namespace narute
