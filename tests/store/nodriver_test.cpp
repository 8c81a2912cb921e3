/*
 * Checks that opening a store fails with the missing-driver reason, and writes no file, when Qt
 * searches only an empty plugin folder.
 */
#include "store/savedlistingstore.h"
#include "store/storetexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace Qt::StringLiterals;

// Its own program: once Qt has found the SQLite driver it keeps it.
TEST(SavedListingStore, MissingDriverIsAFailure)
{
    QTemporaryDir plugins;
    // An empty folder as the only library path keeps Qt from finding QSQLITE.
    QCoreApplication::setLibraryPaths({plugins.path()});
    QTemporaryDir data;
    SavedListingStore store;
    const FileWriteResult result = store.open(data.path());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(result.reason, u"SQLite のドライバ（QSQLITE）が見つかりません"_s);
    EXPECT_FALSE(QFile::exists(data.filePath(SavedListingStore::kFileName.toString())));
}
