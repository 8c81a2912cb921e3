/*
 * Exercises SavedListingStore on a real SQLite file in a temporary folder. The tests cover
 * recording batches, finding listings by any matching key across openings, and remaking version-1
 * keys. They also cover refusing damaged, foreign, newer, held or missing files. A SideConnection
 * opens the same file separately to plant triggers, locks, raw rows and user_version values that
 * the store then meets. Each result is a FileWriteResult whose ok, reason, path and damaged fields
 * are checked, and count() gives std::nullopt when no store is open.
 */
#include "sideconnection.h"
#include "storefixtures.h"
#include "store/listingkeys.h"
#include "store/matchnormalise.h"
#include "store/savedlistingstore.h"
#include "store/storetexts.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

#include <vector>

using namespace narute;

namespace {

// The store's file inside dir, named by SavedListingStore::kFileName.
QString storeFile(const QTemporaryDir &dir)
{
    return dir.filePath(SavedListingStore::kFileName.toString());
}

// Makes count listings of batch b through numberedListing. FailedBatchLeavesNothing aims its
// trigger at 商店2-2, the name it expects for index 2 of batch 2.
std::vector<RecData> batch(int b, int count)
{
    std::vector<RecData> records;
    for (int i = 0; i < count; ++i)
        records.push_back(numberedListing(b, i));
    return records;
}

// Makes the store in dir a version-1 store holding `saved` with the keys the
// first version made (every text key through normaliseText alone), plus a
// mail key merged in from a later listing whose fields the store never kept.
// Returns those keys.
QSet<quint64> makeFirstVersionStore(const QTemporaryDir &dir, const RecData &saved, const QString &mergedMail)
{
    {
        // Records the listing through the current store first, so the tables and the listing row
        // exist. The inner block closes the store before the side connection rewrites them.
        SavedListingStore store;
        EXPECT_TRUE(store.open(dir.path()).ok);
        const RecData records[] = {saved};
        EXPECT_TRUE(store.record(records, u"run 1"_s).ok);
    }
    // Builds the address the way the first version did: each part goes through normaliseText and
    // the parts are concatenated, with no joinAddress.
    const QString address = matchkey::normaliseText(saved[FieldPrefecture]) + matchkey::normaliseText(saved[FieldCity])
        + matchkey::normaliseText(saved[FieldStreet]);
    // The three keys are the number, name and address joined by the unit separator U+001F, and the
    // merged mail, which matches no field of saved.
    const std::vector<quint64> keys = {
        keyHash(KeyKind::Number, matchkey::normaliseNumber(saved[FieldPhone])),
        keyHash(KeyKind::NameAddress, matchkey::normaliseText(saved[FieldName]) + QChar(0x001F) + address),
        keyHash(KeyKind::Mail, mergedMail),
    };
    // Eight bytes per key. Each hash is stored in little-endian order, the layout the key_batch
    // row gets here.
    QByteArray blob(static_cast<qsizetype>(keys.size()) * 8, '\0');
    SideConnection side(storeFile(dir));
    // Removes the keys the current version wrote, so only first-version keys remain.
    EXPECT_EQ(side.exec(u"DELETE FROM listing_key"_s), QString());
    EXPECT_EQ(side.exec(u"DELETE FROM key_batch"_s), QString());
    for (size_t i = 0; i < keys.size(); ++i) {
        qToLittleEndian(keys[i], blob.data() + i * 8);
        // Binds each hash to every listing row, and there is one. The hash is written as its
        // signed 64-bit value because SQLite integers are signed.
        EXPECT_EQ(side.exec(u"INSERT INTO listing_key (hash, listing_id) SELECT "_s
                            + QString::number(static_cast<qint64>(keys[i])) + u", id FROM listing"_s),
                  QString());
    }
    // All hashes go into a single key_batch row as a hex blob literal.
    EXPECT_EQ(side.exec(u"INSERT INTO key_batch (hashes) VALUES (X'"_s + QString::fromLatin1(blob.toHex()) + u"')"_s),
              QString());
    // Marks the file as version 1, so the next open treats its keys as old.
    EXPECT_EQ(side.exec(u"PRAGMA user_version = 1"_s), QString());
    return QSet<quint64>(keys.begin(), keys.end());
}

} // namespace

// A store whose keys the first version made gets the current keys once, when
// opened, in one transaction: a listing written in another notation is found
// then, the keys merged in from later listings stay, and a failure leaves the
// file as it was.
TEST(SavedListingStore, EarlierKeysAreMadeAgainOnceWhenOpened)
{
    QTemporaryDir dir;
    const RecData saved = savedListing(u"株式会社ナルト商事"_s, u"03-1111-2222"_s, u"丸の内一丁目２番３号"_s);
    const QSet<quint64> firstKeys = makeFirstVersionStore(dir, saved, u"later@example.jp"_s);
    const RecData otherNotation = savedListing(u"ナルト商事"_s, u"03-9999-0000"_s, u"丸の内1-2-3"_s);
    // Guards the test: if the old keys already found the other notation, the contains checks below
    // would prove nothing.
    for (const quint64 key : keysOf(otherNotation).hashes())
        ASSERT_FALSE(firstKeys.contains(key)) << "the first version's keys already found it";

    SideConnection side(storeFile(dir));
    // A trigger that aborts every key_batch insert makes the key rewrite fail during open.
    ASSERT_EQ(side.exec(u"CREATE TRIGGER refuse BEFORE INSERT ON key_batch "
                        "BEGIN SELECT RAISE(ABORT, 'write failed'); END"_s), QString());
    {
        SavedListingStore store;
        const FileWriteResult refused = store.open(dir.path());
        EXPECT_FALSE(refused.ok);
        EXPECT_TRUE(refused.reason.contains(u"write failed"_s)) << refused.reason.toStdString();
    }
    // The version, the three key rows and the single batch are unchanged, so the failed rewrite
    // was rolled back whole.
    EXPECT_EQ(side.value(u"PRAGMA user_version"_s).toInt(), 1);
    EXPECT_EQ(side.value(u"SELECT count(*) FROM listing_key"_s).toInt(), 3);
    EXPECT_EQ(side.value(u"SELECT count(*) FROM key_batch"_s).toInt(), 1);
    ASSERT_EQ(side.exec(u"DROP TRIGGER refuse"_s), QString());

    // The first open remakes the keys and sets user_version to 2. The second finds version 2 and
    // must add no further key batch.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        SavedListingStore store;
        ASSERT_TRUE(store.open(dir.path()).ok);
        EXPECT_TRUE(store.contains(otherNotation));
        EXPECT_TRUE(store.contains(saved));
        // A listing that shares only the merged mail is still found, so the rewrite keeps keys it
        // could not make from the stored fields.
        EXPECT_TRUE(store.contains(savedListing(u"別名"_s, {}, u"別の番地"_s, u"later@example.jp"_s)));
        EXPECT_EQ(store.count(), 1);
        // The origin keeps the run name from the first recording.
        EXPECT_EQ(store.origin(otherNotation).value_or(SavedOrigin{}).runStart, u"run 1"_s);
        EXPECT_EQ(side.value(u"PRAGMA user_version"_s).toInt(), 2);
        // One batch is left from the first version and one is written by the rewrite.
        EXPECT_EQ(side.value(u"SELECT count(*) FROM key_batch"_s).toInt(), 2) << "made again only once";
    }
}

TEST(SavedListingStore, RecordsAndFindsListingsAcrossOpenings)
{
    QTemporaryDir dir;
    const RecData yamada = savedListing(u"株式会社山田商店"_s, u"03-1234-5678"_s, u"丸の内1-2-3"_s);
    const RecData tanaka = savedListing(u"田中商店"_s, {}, u"丸の内9-9"_s, u"info@tanaka.example.jp"_s);
    // A listing with no name, number, address or mail has no key to be found by, so it adds
    // nothing to the count.
    const RecData keyless = savedListing({}, {}, {});
    {
        SavedListingStore store;
        ASSERT_TRUE(store.open(dir.path()).ok);
        EXPECT_EQ(store.path(), QDir::toNativeSeparators(storeFile(dir)));
        EXPECT_EQ(store.count(), 0);
        EXPECT_FALSE(store.contains(yamada));
        // yamada appears twice in one batch but is counted once, and keyless is not counted,
        // giving 2.
        const RecData batch[] = {yamada, tanaka, keyless, yamada};
        const FileWriteResult recorded = store.record(batch, u"2026/12/06 09:05:03"_s);
        ASSERT_TRUE(recorded.ok) << recorded.reason.toStdString() << "|" << recorded.path.toStdString();
        EXPECT_EQ(store.count(), 2);
        EXPECT_TRUE(store.contains(yamada));
        EXPECT_TRUE(store.contains(tanaka));
        EXPECT_FALSE(store.contains(keyless));
    }

    // A new store on the same file must see both listings and find each variant below.
    SavedListingStore store;
    ASSERT_TRUE(store.open(dir.path()).ok);
    EXPECT_EQ(store.count(), 2);
    struct Case { const char *what; RecData listing; bool saved; };
    const Case cases[] = {
        {"number written full width", savedListing(u"別名"_s, u"０３（１２３４）５６７８"_s, u"x"_s), true},
        {"number now a fax line", savedListing(u"別名"_s, {}, u"x"_s, {}, u"03-1234-5678"_s), true},
        {"name and address variants", savedListing(u"山田商店（株）"_s, {}, u"丸の内１－２－３"_s), true},
        {"mail in other case", savedListing(u"x"_s, {}, u"y"_s, u"INFO@tanaka.example.jp"_s), true},
        {"never saved", savedListing(u"鈴木商店"_s, u"03-0000-1111"_s, u"大手町1"_s), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store.contains(c.listing), c.saved);
    }

    // Saved again by a later run: still one listing with its first run; the
    // mail it brings now finds it too.
    RecData again = yamada;
    // The same listing with a new mail is merged into the existing listing rather than added.
    again[FieldMail] = u"new@yamada.example.jp"_s;
    const RecData later[] = {again};
    ASSERT_TRUE(store.record(later, u"2026/12/20 10:00:00"_s).ok);
    EXPECT_EQ(store.count(), 2);
    // Looked up by the new mail alone, the listing reports the first run's start, not the later
    // one.
    const auto origin = store.origin(savedListing(u"x"_s, {}, u"y"_s, u"new@yamada.example.jp"_s));
    ASSERT_TRUE(origin.has_value());
    EXPECT_EQ(origin->runStart, u"2026/12/06 09:05:03"_s);
    EXPECT_FALSE(origin->firstSaved.isEmpty());

    // forget empties the store, and the emptiness lasts across close and reopen.
    ASSERT_TRUE(store.forget().ok);
    EXPECT_EQ(store.count(), 0);
    EXPECT_FALSE(store.contains(yamada));
    store.close();
    ASSERT_TRUE(store.open(dir.path()).ok);
    EXPECT_EQ(store.count(), 0);
    EXPECT_FALSE(store.contains(yamada));
}

TEST(SavedListingStore, RecordingSeesWhatOtherProgramsDid)
{
    QTemporaryDir dir;
    const RecData yamada = savedListing(u"山田商店"_s, u"03-1234-5678"_s, u"丸の内1-2-3"_s);
    RecData yamadaWithMail = yamada;
    yamadaWithMail[FieldMail] = u"info@yamada.example.jp"_s;
    const RecData tanaka = savedListing(u"田中商店"_s, u"03-2222-3333"_s, u"丸の内4"_s);

    // Two stores on one file stand in for two programs.
    SavedListingStore mine;
    SavedListingStore other;
    ASSERT_TRUE(mine.open(dir.path()).ok);
    ASSERT_TRUE(other.open(dir.path()).ok);

    // Saved by the other program after this one opened: recording it again
    // adds its new mail to the listing there, not a second listing.
    ASSERT_TRUE(other.record(std::span(&yamada, 1), u"other run"_s).ok);
    // contains answers from what mine already knew, so it does not yet find the listing other
    // added.
    EXPECT_FALSE(mine.contains(yamada));
    // Recording reads the file as it is now and finds the listing there. Only the mail is added,
    // the count stays 1 and the origin stays other's run.
    ASSERT_TRUE(mine.record(std::span(&yamadaWithMail, 1), u"my run"_s).ok);
    EXPECT_EQ(mine.count(), 1);
    EXPECT_EQ(mine.origin(yamadaWithMail)->runStart, u"other run"_s);
    EXPECT_TRUE(mine.contains(savedListing(u"x"_s, {}, u"y"_s, u"info@yamada.example.jp"_s)));

    // Emptied by the other program: what this one still remembers is saved
    // again in full.
    ASSERT_TRUE(other.forget().ok);
    // After other emptied the file, recording yamada saves it as a new listing under my next run,
    // with its mail key, as the reopened store shows.
    ASSERT_TRUE(mine.record(std::span(&yamadaWithMail, 1), u"my next run"_s).ok);
    ASSERT_TRUE(other.record(std::span(&tanaka, 1), u"other next run"_s).ok);
    // tanaka was saved by other after the forget, so this recording merges into it and the origin
    // stays other next run.
    ASSERT_TRUE(mine.record(std::span(&tanaka, 1), u"my last run"_s).ok);

    SavedListingStore reopened;
    ASSERT_TRUE(reopened.open(dir.path()).ok);
    EXPECT_EQ(reopened.count(), 2);
    EXPECT_EQ(reopened.origin(yamada)->runStart, u"my next run"_s);
    EXPECT_EQ(reopened.origin(tanaka)->runStart, u"other next run"_s);
    EXPECT_TRUE(reopened.contains(savedListing(u"x"_s, {}, u"y"_s, u"info@yamada.example.jp"_s)));
}

TEST(SavedListingStore, FailedBatchLeavesNothing)
{
    QTemporaryDir dir;
    SavedListingStore store;
    ASSERT_TRUE(store.open(dir.path()).ok);
    const RecData first[] = {numberedListing(1, 0)};
    ASSERT_TRUE(store.record(first, u"run 1"_s).ok);

    // The third listing of the next batch cannot be written.
    SideConnection side(storeFile(dir));
    // The trigger aborts the insert of the batch's third listing, after two listings of the same
    // recording have gone in.
    ASSERT_EQ(side.exec(u"CREATE TRIGGER fail_midway BEFORE INSERT ON listing WHEN NEW.name = '商店2-2' "
                        "BEGIN SELECT RAISE(ABORT, 'write failed'); END"_s), QString());
    const std::vector<RecData> second = batch(2, 5);
    const FileWriteResult result = store.record(second, u"run 2"_s);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.path, QDir::toNativeSeparators(storeFile(dir)));
    EXPECT_TRUE(result.reason.contains(u"write failed"_s)) << result.reason.toStdString();
    // Neither the open store nor the reopened file keeps any listing of the failed batch.
    EXPECT_EQ(store.count(), 1);
    EXPECT_FALSE(store.contains(second[0]));

    SavedListingStore reopened;
    ASSERT_TRUE(reopened.open(dir.path()).ok);
    EXPECT_EQ(reopened.count(), 1);
    EXPECT_TRUE(reopened.contains(first[0]));
    EXPECT_FALSE(reopened.contains(second[0]));
    EXPECT_FALSE(reopened.contains(second[1]));
}

TEST(SavedListingStore, DamagedOrForeignFilesAreRefused)
{
    // Each case writes a bad file and names a phrase the failure reason must contain.
    struct Case { const char *what; void (*make)(const QString &path); const char *reason; };
    const Case cases[] = {
        {"random bytes",
         [](const QString &path) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             QByteArray noise(64 * 1024, '\0');
             // A fixed seed makes the noise the same on every run.
             QRandomGenerator gen(14);
             for (char &b : noise)
                 b = static_cast<char>(gen.bounded(256));
             f.write(noise);
         },
         "壊れている"},
        {"pages overwritten",
         [](const QString &path) {
             {
                 SavedListingStore store;
                 ASSERT_TRUE(store.open(QFileInfo(path).path()).ok);
                 // 3000 listings make the file larger than 64 KiB, so the overwrite below reaches
                 // many pages.
                 ASSERT_TRUE(store.record(batch(3, 3000), u"run"_s).ok);
             }
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_GT(f.size(), 64 * 1024);
             // Keeps the first 4096 bytes and the last 4096 bytes and overwrites everything
             // between.
             f.seek(4096);
             f.write(QByteArray(f.size() - 8192, '\x5A'));
         },
         "壊れている"},
        {"another program's database",
         [](const QString &path) {
             SideConnection side(path);
             // A valid SQLite file that holds none of the store's tables.
             ASSERT_EQ(side.exec(u"CREATE TABLE customers (name TEXT)"_s), QString());
         },
         "保存済み掲載の記録ではない"},
        {"a later version",
         [](const QString &path) {
             SideConnection side(path);
             // A user_version above any version the store knows.
             ASSERT_EQ(side.exec(u"PRAGMA user_version = 99"_s), QString());
         },
         "新しい版"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        c.make(storeFile(dir));
        SavedListingStore store;
        const FileWriteResult result = store.open(dir.path());
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(store.isOpen());
        EXPECT_EQ(result.path, QDir::toNativeSeparators(storeFile(dir)));
        EXPECT_TRUE(result.reason.contains(QString::fromUtf8(c.reason))) << result.reason.toStdString();
        // A refused store is not open, so count has no value and both contains and record fail.
        EXPECT_EQ(store.count(), std::nullopt);
        EXPECT_FALSE(store.contains(numberedListing(3, 1)));
        EXPECT_FALSE(store.record(batch(4, 1), u"run"_s).ok);
    }
}

// Opening reads no keys, so the count of a big store comes at once; a key
// row that cannot be read is found only by what needs the keys.
TEST(SavedListingStore, KeysAreReadOnlyWhenNeeded)
{
    QTemporaryDir dir;
    {
        SavedListingStore store;
        ASSERT_TRUE(store.open(dir.path()).ok);
        ASSERT_TRUE(store.record(batch(1, 3), u"run 1"_s).ok);
    }
    {
        SavedListingStore store;
        ASSERT_TRUE(store.open(dir.path()).ok);
        ASSERT_TRUE(store.loadKeys().ok);
        EXPECT_TRUE(store.contains(numberedListing(1, 2)));
    }
    {
        SideConnection side(storeFile(dir));
        // Five bytes are not a whole number of eight-byte hashes, so the key row cannot be read.
        ASSERT_EQ(side.exec(u"UPDATE key_batch SET hashes = x'0102030405'"_s), QString());
    }
    SavedListingStore store;
    ASSERT_TRUE(store.open(dir.path()).ok);
    // Open counts the listings without reading key_batch. Only loadKeys meets the damage, and it
    // sets damaged.
    EXPECT_EQ(store.count(), 3);
    const FileWriteResult keys = store.loadKeys();
    EXPECT_FALSE(keys.ok);
    EXPECT_TRUE(keys.damaged);
    EXPECT_EQ(keys.path, QDir::toNativeSeparators(storeFile(dir)));
    // After the damaged keys the store finds nothing and refuses to record, and the count stays 3.
    EXPECT_FALSE(store.contains(numberedListing(1, 2)));
    EXPECT_FALSE(store.record(batch(2, 1), u"run 2"_s).ok);
    EXPECT_EQ(store.count(), 3);
}

TEST(SavedListingStore, FileHeldByAnotherProgram)
{
    QTemporaryDir dir;
    {
        SavedListingStore store;
        ASSERT_TRUE(store.open(dir.path()).ok);
        ASSERT_TRUE(store.record(batch(1, 1), u"run 1"_s).ok);
    }

    // Another program in the middle of writing: a run can still open and
    // check; recording waits its time and then gives up with nothing kept.
    {
        SideConnection writer(storeFile(dir));
        // The side connection holds an exclusive write transaction with an uncommitted delete.
        ASSERT_EQ(writer.exec(u"BEGIN EXCLUSIVE"_s), QString());
        ASSERT_EQ(writer.exec(u"DELETE FROM listing_key"_s), QString());
        SavedListingStore store;
        ASSERT_TRUE(store.open(dir.path()).ok);
        // Open and contains still succeed while the writer holds its transaction.
        EXPECT_TRUE(store.contains(numberedListing(1, 0)));
        // Shortens how long record waits for the lock, so the failure comes quickly.
        store.setWriteWait(std::chrono::milliseconds(200));
        const FileWriteResult result = store.record(batch(2, 3), u"run 2"_s);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.reason.contains(u"使用中"_s)) << result.reason.toStdString();
        EXPECT_FALSE(store.contains(numberedListing(2, 0)));
        // forget also needs to write, so it fails while the lock is held.
        EXPECT_FALSE(store.forget().ok);
        ASSERT_EQ(writer.exec(u"ROLLBACK"_s), QString());
        // Once the writer rolls back, the same batch records, giving 1 + 3 = 4 listings.
        EXPECT_TRUE(store.record(batch(2, 3), u"run 2"_s).ok);
        EXPECT_EQ(store.count(), 4);
    }

    // A program that keeps the whole file to itself: opening gives up.
    SideConnection holder(storeFile(dir));
    // In exclusive locking mode the holder keeps its lock after the write starts, so even opening
    // fails and reports the file as in use.
    ASSERT_EQ(holder.exec(u"PRAGMA locking_mode = EXCLUSIVE"_s), QString());
    ASSERT_EQ(holder.exec(u"BEGIN EXCLUSIVE"_s), QString());
    ASSERT_EQ(holder.exec(u"DELETE FROM listing_key"_s), QString());
    SavedListingStore store;
    const FileWriteResult result = store.open(dir.path());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.reason.contains(u"使用中"_s)) << result.reason.toStdString();
    EXPECT_FALSE(store.isOpen());
}

TEST(SavedListingStore, MissingFolderIsAFailure)
{
    QTemporaryDir dir;
    SavedListingStore store;
    // A folder that does not exist.
    const FileWriteResult result = store.open(dir.filePath(u"missing"_s));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.isEmpty());
    // storeOpenFailureText wraps the path and reason in a fixed message joined by CRLF. The
    // message ends by saying the run continues without the record.
    EXPECT_EQ(storeOpenFailureText(result),
              u"保存済み掲載の記録を開けませんでした。\r\n(ファイル："_s + result.path + u")\r\n(原因："_s
                  + result.reason + u")\r\n保存済み掲載の記録を使わずに続けます。"_s);
}
