#include "storeemptying.h"

#include "savedlistingstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// The files SQLite keeps beside a database; they belong to the damaged one
// and would be replayed into a new file of the old name.
const QString kCompanions[] = {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

QString setAsideName(const QDateTime &when)
{
    const QString name = SavedListingStore::kFileName.toString();
    return QFileInfo(name).completeBaseName() + u".damaged-"_s + when.toString(u"yyyyMMdd-HHmmss"_s) + u".sqlite"_s;
}

// A free name for the set-aside file: a second emptying in the same second
// gets a number.
QString freeSetAsidePath(const QDir &dir, const QDateTime &when)
{
    const QString base = setAsideName(when);
    QString path = dir.filePath(base);
    for (int n = 2; QFileInfo::exists(path) || QFileInfo::exists(path + kCompanions[0]); ++n)
        path = dir.filePath(QFileInfo(base).completeBaseName() + u'-' + QString::number(n) + u".sqlite"_s);
    return path;
}

FileWriteResult setAsideFiles(const QString &storePath, const QString &target)
{
    QFile store(storePath);
    if (!store.rename(target))
        return FileWriteResult::failure(QDir::toNativeSeparators(storePath), store.errorString());
    for (const QString &suffix : kCompanions) {
        QFile companion(storePath + suffix);
        if (companion.exists() && !companion.rename(target + suffix))
            return FileWriteResult::failure(QDir::toNativeSeparators(companion.fileName()), companion.errorString());
    }
    return {};
}

} // namespace

StoreEmptying emptySavedListings(SavedListingStore &store, const QString &folder, const QDateTime &now)
{
    StoreEmptying emptying;
    emptying.result = store.isOpen() ? FileWriteResult{} : store.open(folder);
    if (emptying.result.ok)
        emptying.result = store.forget();
    if (emptying.result.ok || !emptying.result.damaged)
        return emptying;

    store.close();
    const QDir dir(folder);
    const QString target = freeSetAsidePath(dir, now);
    emptying.result = setAsideFiles(dir.filePath(SavedListingStore::kFileName.toString()), target);
    if (!emptying.result.ok)
        return emptying;
    emptying.setAside = QDir::toNativeSeparators(target);
    emptying.result = store.open(folder);
    return emptying;
}

} // namespace narute
