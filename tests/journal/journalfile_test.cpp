#include "journal/journalfolder.h"
#include "journal/journalreader.h"
#include "journal/journalwriter.h"

#include "journalfixtures.h"
#include "smalltmpfs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace narute::testing;

namespace {

struct Read
{
    std::optional<JournalSummary> summary;
    QStringList names; // the records passed on, by name
    QStringList keys;
    QString reason;
};

Read readBack(const QString &path, JournalScope scope)
{
    Read read;
    read.summary = readJournal(
        path, scope,
        JournalSink{[&read](const RecData &r) { read.names << r[FieldName]; },
                    [&read](const JournalKeys &keys) { keys.forEach([&read](const QString &key) { read.keys << key; }); }},
        &read.reason);
    return read;
}

JournalPage page(int pass, int area, int n, const QStringList &names)
{
    JournalPage p{{pass, area}, n, {}, {}};
    for (const QString &name : names) {
        p.records << record(name);
        p.keys << QStringLiteral("key:") + name;
    }
    return p;
}

class JournalFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(writer.create(journalFolderOf(dir.path()), startOf()).ok);
    }
    void write(const JournalEvent &event) { ASSERT_TRUE(writer.write(event).ok); }

    QTemporaryDir dir;
    JournalWriter writer;
};

} // namespace

TEST_F(JournalFile, AContinuedRunKeepsFinishedAreasAndSavingKeepsEveryPage)
{
    write(page(0, 0, 0, {u"a1"_qs, u"a2"_qs}));
    write(page(0, 0, 1, {u"a3"_qs}));
    write(areaDone(0, 0, 3));
    write(page(0, 1, 0, {u"b1"_qs}));
    write(areaDone(0, 1, 1));
    write(page(1, 0, 0, {u"c1"_qs, u"c2"_qs})); // the area being read when the program ended

    const Read finished = readBack(writer.path(), JournalScope::FinishedAreas);
    ASSERT_TRUE(finished.summary) << finished.reason.toStdString();
    const JournalSummary &s = *finished.summary;
    EXPECT_EQ(s.start, startOf());
    EXPECT_EQ(s.areas.size(), 2);
    EXPECT_EQ(s.areas[1], areaDone(0, 1, 1));
    EXPECT_EQ(s.openArea, (JournalPlace{1, 0}));
    EXPECT_EQ(s.openRecords, 2);
    EXPECT_EQ(s.finishedRecords(), 4);
    EXPECT_TRUE(s.interrupted());
    EXPECT_TRUE(s.damage.isEmpty());
    EXPECT_EQ(finished.names, (QStringList{u"a1"_qs, u"a2"_qs, u"a3"_qs, u"b1"_qs}));
    EXPECT_EQ(finished.keys, (QStringList{u"key:a1"_qs, u"key:a2"_qs, u"key:a3"_qs, u"key:b1"_qs}));

    EXPECT_EQ(readBack(writer.path(), JournalScope::EveryPage).names,
              (QStringList{u"a1"_qs, u"a2"_qs, u"a3"_qs, u"b1"_qs, u"c1"_qs, u"c2"_qs}));

    // Continued: the open area is read again from its first page, once.
    write(JournalResume{u"2026/12/13 11:00:00"_qs});
    write(page(1, 0, 0, {u"c1"_qs, u"c2"_qs}));
    write(page(1, 0, 1, {u"c3"_qs}));
    write(areaDone(1, 0, 3));
    write(JournalEnd{RunOutcome::Normal, 7});
    const Read continued = readBack(writer.path(), JournalScope::EveryPage);
    EXPECT_EQ(continued.names, (QStringList{u"a1"_qs, u"a2"_qs, u"a3"_qs, u"b1"_qs, u"c1"_qs, u"c2"_qs, u"c3"_qs}));
    EXPECT_EQ(continued.summary->start.runStart, u"2026/12/13 11:00:00"_qs);
    EXPECT_FALSE(continued.summary->interrupted());
    EXPECT_FALSE(continued.summary->saved);

    write(JournalSaved{});
    EXPECT_TRUE(readBack(writer.path(), JournalScope::EveryPage).summary->saved);
}

// A continuation gets its keys without a string made for each: the text
// must still come back exactly, whichever reader took the line.
TEST_F(JournalFile, KeysComeBackAsTheirTextWhateverTheyHold)
{
    const QStringList keys{
        u"03-1234-5678株式会社サンプル千代田区1-2"_qs,
        QString(),
        u"quote\" backslash\\ tab\t nul"_qs + QChar(u'\0'),
        u"𠮷野家"_qs,
        u"lone "_qs + QChar(char16_t(0xd800)) + u" surrogate"_qs, // the general reader's line
    };
    for (const QString &key : keys) {
        JournalPage p{{0, 0}, 0, {record(u"a"_qs)}, {key}};
        write(p);
    }
    write(areaDone(0, 0, int(keys.size())));
    const Read read = readBack(writer.path(), JournalScope::FinishedAreas);
    ASSERT_TRUE(read.summary) << read.reason.toStdString();
    EXPECT_TRUE(read.summary->whole());
    EXPECT_EQ(read.keys, keys);
}

// A continuation takes the files its journal names from its one reading
// (the start-up clean-up looks beside them): the same files, in the same
// order, as reading only the lines that name files gives.
TEST_F(JournalFile, TheSummaryNamesTheFilesOnlyTheMarksNamedReadingGives)
{
    write(page(0, 0, 0, {u"a1"_qs}));
    write(JournalExporting{u"/tmp/a/list.csv"_qs, 0});
    write(JournalSaved{u"/tmp/a/list.csv"_qs, 10, 1, QString(), QString()});
    write(JournalExporting{u"/tmp/b/other.csv"_qs, 0});
    write(JournalExporting{QString(), -1});
    write(JournalSaved{u"/tmp/list.csv"_qs, 10, 1, QString(), QString()});
    write(JournalSaved{});
    const Read read = readBack(writer.path(), JournalScope::FinishedAreas);
    ASSERT_TRUE(read.summary) << read.reason.toStdString();
    EXPECT_EQ(read.summary->namedFiles,
              (QStringList{u"/tmp/list.csv"_qs, u"/tmp/a/list.csv"_qs, u"/tmp/b/other.csv"_qs}));
    EXPECT_EQ(read.summary->namedFiles, journalNamedFiles(writer.path()));
}

TEST_F(JournalFile, ALineCutOffByACrashIsPassedOverAndADamagedLineIsNamed)
{
    write(page(0, 0, 0, {u"a1"_qs}));
    write(areaDone(0, 0, 1));
    const QString path = writer.path();
    writer.close();

    const QByteArray whole = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const auto rewrite = [&](const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };

    rewrite(whole + journalLine(page(0, 1, 0, {u"b1"_qs})).chopped(7));
    Read cut = readBack(path, JournalScope::EveryPage);
    ASSERT_TRUE(cut.summary);
    EXPECT_TRUE(cut.summary->damage.isEmpty());
    EXPECT_EQ(cut.names, QStringList{u"a1"_qs});

    rewrite(whole + "{\"e\":\"page\",\"at\":[0,1]}\n" + journalLine(areaDone(0, 1, 1)));
    Read damaged = readBack(path, JournalScope::EveryPage);
    ASSERT_TRUE(damaged.summary);
    EXPECT_FALSE(damaged.summary->damage.isEmpty());
    EXPECT_EQ(damaged.summary->areas.size(), 1);

    rewrite(QByteArray("{\"e\":\"start\""));
    EXPECT_FALSE(readBack(path, JournalScope::EveryPage).summary);
    EXPECT_FALSE(readBack(dir.filePath(u"missing.jsonl"_qs), JournalScope::EveryPage).summary);
}

// A damaged line is passed over and named; the lines after it still count.
// The area it belonged to, and an area cut short by a page that could not be
// read, are saved but not kept by a continuation, which reads them again.
TEST_F(JournalFile, AreasNotReadWholeAreSavedButReadAgainByAContinuation)
{
    write(page(0, 0, 0, {u"a1"_qs, u"a2"_qs}));
    const QString path = writer.path();
    writer.close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("{\"e\":\"page\",\"at\":[0,0],\"page\":1,\"rec\n");
    file.close();
    ASSERT_TRUE(writer.reopen(path).ok);
    write(page(0, 0, 2, {u"a4"_qs}));
    write(areaDone(0, 0, 4));
    write(page(0, 1, 0, {u"b1"_qs}));
    write(areaDone(0, 1, 1));
    JournalArea cutShort = areaDone(1, 0, 1);
    cutShort.complete = false;
    write(page(1, 0, 0, {u"c1"_qs}));
    write(cutShort);

    const Read finished = readBack(path, JournalScope::FinishedAreas);
    ASSERT_TRUE(finished.summary);
    const JournalSummary &s = *finished.summary;
    EXPECT_EQ(s.areas, QList<JournalArea>{areaDone(0, 1, 1)});
    EXPECT_EQ(finished.names, QStringList{u"b1"_qs});
    EXPECT_EQ(s.damagedLines, 1);
    EXPECT_TRUE(s.damage.contains(u"3行目"_qs)) << s.damage.toStdString();
    EXPECT_TRUE(s.inconsistency.isEmpty());
    const Read saved = readBack(path, JournalScope::EveryPage);
    EXPECT_EQ(saved.names, (QStringList{u"a1"_qs, u"a2"_qs, u"a4"_qs, u"b1"_qs, u"c1"_qs}));
    EXPECT_EQ(saved.summary->allRecords(), 5);

    // Continued: both are read again, once.
    write(JournalResume{u"2026/12/13 11:00:00"_qs, u"http://127.0.0.1:8080"_qs});
    write(page(0, 0, 0, {u"a1"_qs, u"a2"_qs, u"a3"_qs}));
    write(areaDone(0, 0, 3));
    write(page(1, 0, 0, {u"c1"_qs, u"c2"_qs}));
    write(areaDone(1, 0, 2));
    const Read continued = readBack(path, JournalScope::EveryPage);
    EXPECT_EQ(continued.names, (QStringList{u"b1"_qs, u"a1"_qs, u"a2"_qs, u"a3"_qs, u"c1"_qs, u"c2"_qs}));
    EXPECT_EQ(continued.summary->allRecords(), 6);
    EXPECT_EQ(continued.summary->areas.size(), 3);
    EXPECT_EQ(continued.summary->start.baseAddress, u"http://127.0.0.1:8080"_qs);
    EXPECT_FALSE(continued.summary->whole());

    // An area whose total is not what its pages hold does not add up.
    write(page(1, 1, 0, {u"d1"_qs}));
    write(areaDone(1, 1, 2));
    EXPECT_TRUE(readBack(path, JournalScope::EveryPage).summary->inconsistency.contains(u"2件"_qs));
}

// An area not read whole holds back every page after it until the journal
// says whether it counts; past what memory keeps, those pages are read again
// from the file, in their order.
TEST_F(JournalFile, PagesHeldBackPastWhatMemoryKeepsComeInTheirOrder)
{
    JournalArea cutShort = areaDone(0, 0, 1);
    cutShort.complete = false;
    write(page(0, 0, 0, {u"first"_qs}));
    write(cutShort);
    QStringList names;
    for (int p = 0; p < 41; ++p) {
        QStringList onPage;
        // Some 9 MiB of lines in all.
        for (int r = 0; r < 500; ++r)
            onPage << QString::number(p * 500 + r) + QString(440, u'x');
        write(page(0, 1, p, onPage));
        names << onPage;
    }
    write(areaDone(0, 1, qint32(names.size())));

    const Read saved = readBack(writer.path(), JournalScope::EveryPage);
    EXPECT_EQ(saved.names, QStringList{u"first"_qs} + names);
    const Read finished = readBack(writer.path(), JournalScope::FinishedAreas);
    EXPECT_EQ(finished.names, names);
    EXPECT_EQ(finished.keys.size(), names.size());
    EXPECT_EQ(finished.keys.last(), u"key:"_qs + names.last());
}

// Lines reach the disk once those not synced span a second or a mebibyte;
// the run's end and its save at once.
TEST_F(JournalFile, LinesReachTheDiskOnACadence)
{
    qint64 now = 0;
    writer.setClock([&now] { return now; });
    const int atStart = writer.syncs();
    write(page(0, 0, 0, {u"a"_qs}));
    now = 999;
    write(page(0, 0, 1, {u"b"_qs}));
    EXPECT_EQ(writer.syncs(), atStart);
    now = 1000;
    write(areaDone(0, 0, 2));
    EXPECT_EQ(writer.syncs(), atStart + 1);

    // A run that writes nothing for a while syncs when it looks.
    EXPECT_TRUE(writer.syncIfDue().ok);
    write(page(0, 1, 0, {u"c"_qs}));
    now = 1999;
    EXPECT_TRUE(writer.syncIfDue().ok);
    EXPECT_EQ(writer.syncs(), atStart + 1);
    now = 2000;
    EXPECT_TRUE(writer.syncIfDue().ok);
    EXPECT_EQ(writer.syncs(), atStart + 2);

    write(page(0, 1, 1, {QString(600 * 1024, u'あ')}));
    EXPECT_EQ(writer.syncs(), atStart + 3);
    ASSERT_TRUE(writer.writeSynced(JournalEnd{RunOutcome::Normal, 4}).ok);
    EXPECT_EQ(writer.syncs(), atStart + 4);
}

// Reopened after a crash cut its last line, the journal loses that line
// only: what is written next is read back.
TEST_F(JournalFile, ReopeningCutsAwayALastLineCutOff)
{
    write(page(0, 0, 0, {u"a1"_qs}));
    const QString path = writer.path();
    writer.close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(journalLine(page(0, 0, 1, {u"a2"_qs})).chopped(9));
    file.close();

    ASSERT_TRUE(writer.reopen(path).ok);
    write(page(0, 0, 2, {u"a3"_qs}));
    write(areaDone(0, 0, 2));
    const Read read = readBack(path, JournalScope::FinishedAreas);
    ASSERT_TRUE(read.summary);
    EXPECT_TRUE(read.summary->whole());
    EXPECT_EQ(read.names, (QStringList{u"a1"_qs, u"a3"_qs}));
}

TEST_F(JournalFile, AJournalIsInUseWhileItsRunHoldsIt)
{
    const QString path = writer.path();
    EXPECT_EQ(journalFiles(journalFolderOf(dir.path())), QStringList{path});
    EXPECT_TRUE(isJournalInUse(path));
    JournalWriter second;
    EXPECT_FALSE(second.reopen(path).ok);
    writer.close();
    EXPECT_FALSE(isJournalInUse(path));
    EXPECT_TRUE(second.reopen(path).ok);
    EXPECT_TRUE(second.write(JournalResume{u"2026/12/13 12:00:00"_qs}).ok);
}

TEST(JournalFullDisk, AFailedWriteKeepsEveryLineWrittenBefore)
{
    SmallTmpfs disk(64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    JournalWriter writer;
    ASSERT_TRUE(writer.create(disk.path(), startOf()).ok);
    ASSERT_TRUE(writer.write(page(0, 0, 0, {u"a1"_qs})).ok);
    ASSERT_TRUE(writer.writeSynced(areaDone(0, 0, 1)).ok);
    disk.fill();

    QStringList many;
    for (int i = 0; i < 2000; ++i)
        many << u"長い名前の会社%1"_qs.arg(i);
    const FileWriteResult failed = writer.write(page(0, 1, 0, many));
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.path, writer.path());
    EXPECT_FALSE(failed.reason.isEmpty());

    QString reason;
    QStringList names;
    const auto summary = readJournal(writer.path(), JournalScope::EveryPage,
                                     JournalSink{[&](const RecData &r) { names << r[FieldName]; }, {}}, &reason);
    ASSERT_TRUE(summary) << reason.toStdString();
    EXPECT_TRUE(summary->damage.isEmpty());
    EXPECT_EQ(names, QStringList{u"a1"_qs});
}
