#pragma once

#include "io/filewriteresult.h"

#include <QSet>

#include <limits>
#include <vector>

class QSqlDatabase;

namespace narute {

// The store's key hashes held in memory, and how far into the key_batch rows
// they reach.
struct KeyMirror
{
    QSet<quint64> keys;
    qint64 lastBatch = 0;   // id of the last key_batch row read
    qint64 batchesRead = 0; // rows read with an id up to lastBatch
};

// Brings the mirror up to the database: reads the rows added since it last
// read, or everything again when rows it read are gone (another program
// emptied the store). Inside a write transaction the mirror is then exactly
// the database's keys. On failure the mirror may hold part of the new rows,
// all of them keys the database has. Rows with an id above upTo are left
// for a later reading.
FileWriteResult syncKeyMirror(QSqlDatabase &db, KeyMirror &mirror,
                          qint64 upTo = std::numeric_limits<qint64>::max());

// Adds the row of one recording's new keys; batchId is its id.
FileWriteResult appendKeyBatch(QSqlDatabase &db, const std::vector<quint64> &keys, qint64 &batchId);

} // namespace narute
