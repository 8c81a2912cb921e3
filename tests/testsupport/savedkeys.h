#pragma once

// What a data folder's store of saved listings holds, read with SQL of its
// own rather than through the store, and the keys a written file's listings
// have, read from the file as a customer file is.

#include "store/exclusionfile.h"
#include "store/savedlistingstore.h"

#include <QDir>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace narute::testing {

// The key hashes the store holds, as the database writes them.
inline QSet<QString> savedKeys(const QString &dataFolder)
{
    QSet<QString> keys;
    const QString name = QStringLiteral("saved-keys-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(dataFolder).filePath(SavedListingStore::kFileName.toString()));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT hash FROM listing_key")))
                while (query.next())
                    keys.insert(query.value(0).toString());
        }
    }
    QSqlDatabase::removeDatabase(name);
    return keys;
}

// The keys of the listings of a written file, as the stores write them;
// nothing when the file cannot be read.
inline QSet<QString> fileKeys(const QString &path)
{
    QSet<QString> keys;
    const FileWriteResult read = readExclusionFile(path, [&keys](const ListingKeys &listing, qsizetype) {
        for (const quint64 hash : listing.hashes())
            keys.insert(QString::number(qint64(hash)));
    });
    return read.ok ? keys : QSet<QString>();
}

} // namespace narute::testing
