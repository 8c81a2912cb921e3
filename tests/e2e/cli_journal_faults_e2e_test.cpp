// narute-cli continuing or saving a run whose journal a crash cut off, a
// disk damaged or a hand edited, and a run whose area ended early on a page
// that could not be read.

#include "e2esupport.h"

#include "io/cp932.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "filebytes.h"

#include <gtest/gtest.h>

#include <functional>

#include "qtprinters.h"

using namespace narute;
using namespace narute::e2e;
using namespace Qt::StringLiterals;

namespace {

// Two areas of several pages with group listings, the duplicate rule on, so
// a continued run must rebuild its keys.
QStringList runArgs(const QString &base, const QString &out)
{
    return {u"--industry"_s, u"飲食店"_s, u"--prefecture"_s, u"東京都"_s, u"--city"_s, u"千代田区"_s,
            u"--city"_s,    u"中央区"_s, u"--dup"_s,         u"1"_s,      u"--mode"_s, u"B"_s,
            u"--base-url"_s, base,       u"--out"_s,         out};
}

// Every result page of the second area fails: the run ends as an error
// once the first is read.
const QString kSecondAreaFails = u"^/dir_result/\\?ad=13102&"_s;

// The journal's lines, each with its "\n".
QList<QByteArray> journalLines(const QString &path)
{
    QList<QByteArray> lines;
    const QByteArray bytes = readBytes(path);
    for (qsizetype from = 0; from < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', from);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        lines << bytes.mid(from, next - from);
        from = next;
    }
    return lines;
}

QJsonObject eventOf(const QByteArray &line)
{
    return QJsonDocument::fromJson(line).object();
}

QByteArray lineOf(const QJsonObject &event)
{
    return QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n';
}

// What the simulator serves, read whole by a run that nothing disturbs.
struct Unbroken
{
    Unbroken(const Simulator &sim)
    {
        CliRunner cli;
        exitCode = cli.run(runArgs(sim.url(), cli.csvPath())).exitCode;
        csv = cli.csvBytes();
    }
    int exitCode = -1;
    QByteArray csv;
};

// A run against failing that ends as an error after its first area; its
// partial CSV goes to first.csv.
bool failedRun(CliRunner &cli, const Simulator &failing)
{
    const CliResult result = cli.run(runArgs(failing.url(), cli.workFile(u"first.csv"_s)));
    return result.exitCode == 3 && !journalOf(cli).isEmpty();
}

// The count the run says it wrote.
bool saysWritten(const CliResult &result, qsizetype records)
{
    return result.err.contains(u" ("_s + QString::number(records) + u"件)"_s);
}

} // namespace

// A power cut leaves the journal's last line cut off: saving the records and
// continuing the run cut it away before they write, read what came before
// it, and the continuation writes what an unbroken run writes; finished and
// whole, the journal goes.
TEST(CliJournalFaults, ALastLineCutOffIsCutAwayBeforeTheRunGoesOn)
{
    Simulator clean;
    Simulator failing({u"--drop"_s, kSecondAreaFails});
    ASSERT_TRUE(clean.ready() && failing.ready());
    const Unbroken unbroken(clean);
    ASSERT_EQ(unbroken.exitCode, 0);

    CliRunner cli;
    ASSERT_TRUE(failedRun(cli, failing));
    const QString journal = journalOf(cli);
    QList<QByteArray> lines = journalLines(journal);
    qsizetype lastPage = lines.size() - 1;
    while (lastPage > 0 && eventOf(lines[lastPage]).value(u"e"_s) != u"page"_s)
        --lastPage;
    ASSERT_GT(lastPage, 1);
    lines = lines.mid(0, lastPage + 1);
    lines.last().chop(lines.last().size() / 2);
    ASSERT_TRUE(writeBytes(journal, lines.join()));

    // Saving appends its mark to the journal, after the cut line is gone.
    const QString saved = cli.workFile(u"recovered.csv"_s);
    const CliResult recover = cli.run({u"--recover"_s, u"--out"_s, saved});
    EXPECT_EQ(recover.exitCode, 0) << recover.err.toStdString();
    EXPECT_FALSE(recover.err.contains(u"行目"_s)) << recover.err.toStdString();
    EXPECT_TRUE(saysWritten(recover, linesOf(readBytes(saved)).size())) << recover.err.toStdString();

    const QString out = cli.workFile(u"continued.csv"_s);
    const CliResult resumed = cli.run({u"--resume"_s, u"--base-url"_s, clean.url(), u"--out"_s, out});
    EXPECT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
    EXPECT_FALSE(resumed.err.contains(u"行目"_s)) << resumed.err.toStdString();
    EXPECT_TRUE(readBytes(out) == unbroken.csv);
    const qsizetype records = linesOf(unbroken.csv).size();
    EXPECT_TRUE(saysWritten(resumed, records)) << resumed.err.toStdString();
    EXPECT_TRUE(resumed.err.contains(u"正常終了 "_s + QString::number(records) + u"件"_s));
    EXPECT_TRUE(journalOf(cli).isEmpty());
}

// A line damaged in the middle is named, passed over with its records, and
// the lines after it still count: saving writes every record it can read,
// and says that many; continuing reads the damaged area again and writes
// what an unbroken run writes. The journal stays either way.
TEST(CliJournalFaults, ADamagedLineIsNamedPassedOverAndTheJournalKept)
{
    Simulator clean;
    Simulator failing({u"--drop"_s, kSecondAreaFails});
    ASSERT_TRUE(clean.ready() && failing.ready());
    const Unbroken unbroken(clean);
    ASSERT_EQ(unbroken.exitCode, 0);

    CliRunner cli;
    ASSERT_TRUE(failedRun(cli, failing));
    const QStringList firstArea = linesOf(readBytes(cli.workFile(u"first.csv"_s)));
    const QString journal = journalOf(cli);
    QList<QByteArray> lines = journalLines(journal);
    // The first page of the first area, line 2 of the file.
    ASSERT_EQ(eventOf(lines[1]).value(u"e"_s), u"page"_s);
    const qsizetype lost = eventOf(lines[1]).value(u"records"_s).toArray().size();
    ASSERT_GT(lost, 0);
    ASSERT_LT(lost, firstArea.size());
    lines[1][0] = '#';
    ASSERT_TRUE(writeBytes(journal, lines.join()));

    const QString saved = cli.workFile(u"recovered.csv"_s);
    const CliResult recover = cli.run({u"--recover"_s, u"--out"_s, saved});
    EXPECT_EQ(recover.exitCode, 0) << recover.err.toStdString();
    EXPECT_TRUE(recover.err.contains(u"2行目"_s)) << recover.err.toStdString();
    EXPECT_EQ(linesOf(readBytes(saved)), firstArea.mid(lost));
    EXPECT_TRUE(saysWritten(recover, firstArea.size() - lost)) << recover.err.toStdString();
    EXPECT_TRUE(QFile::exists(journal));

    const QString out = cli.workFile(u"continued.csv"_s);
    const CliResult resumed = cli.run({u"--resume"_s, u"--base-url"_s, clean.url(), u"--out"_s, out});
    EXPECT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
    EXPECT_TRUE(resumed.err.contains(u"2行目"_s)) << resumed.err.toStdString();
    EXPECT_TRUE(readBytes(out) == unbroken.csv);
    EXPECT_TRUE(saysWritten(resumed, linesOf(unbroken.csv).size())) << resumed.err.toStdString();
    EXPECT_TRUE(QFile::exists(journal));
}

// A journal whose values a run could not have written is refused before
// any request, with a message, and stays as it is.
TEST(CliJournalFaults, AJournalThatDoesNotValidateIsRefusedAndKept)
{
    Simulator clean;
    Simulator failing({u"--drop"_s, kSecondAreaFails});
    ASSERT_TRUE(clean.ready() && failing.ready());

    struct Edit
    {
        const char *what;
        std::function<void(QJsonObject &start, QJsonObject &area)> edit;
    };
    const Edit edits[] = {
        {"columns that name no field",
         [](QJsonObject &start, QJsonObject &) {
             QJsonObject conditions = start.value(u"conditions"_s).toObject();
             QJsonArray columns;
             for (int p = 0; p < 12; ++p)
                 columns.append(QJsonArray{40 + p, true});
             conditions.insert(u"columns"_s, columns);
             start.insert(u"conditions"_s, conditions);
         }},
        {"no municipality",
         [](QJsonObject &start, QJsonObject &) {
             QJsonObject conditions = start.value(u"conditions"_s).toObject();
             conditions.insert(u"cities"_s, QJsonArray());
             start.insert(u"conditions"_s, conditions);
         }},
        {"an area total its pages do not hold",
         [](QJsonObject &, QJsonObject &area) { area.insert(u"total"_s, area.value(u"total"_s).toInt() + 5); }},
    };
    for (const Edit &e : edits) {
        SCOPED_TRACE(e.what);
        CliRunner cli;
        ASSERT_TRUE(failedRun(cli, failing));
        const QString journal = journalOf(cli);
        QList<QByteArray> lines = journalLines(journal);
        qsizetype areaLine = 0;
        while (areaLine < lines.size() && eventOf(lines[areaLine]).value(u"e"_s) != u"area"_s)
            ++areaLine;
        ASSERT_LT(areaLine, lines.size());
        QJsonObject start = eventOf(lines[0]);
        QJsonObject area = eventOf(lines[areaLine]);
        e.edit(start, area);
        lines[0] = lineOf(start);
        lines[areaLine] = lineOf(area);
        const QByteArray edited = lines.join();
        ASSERT_TRUE(writeBytes(journal, edited));

        const qsizetype requests = clean.requests().size();
        const QString out = cli.workFile(u"continued.csv"_s);
        const CliResult resumed = cli.run({u"--resume"_s, u"--base-url"_s, clean.url(), u"--out"_s, out});
        EXPECT_NE(resumed.exitCode, 0);
        EXPECT_TRUE(resumed.err.contains(u"作業ファイル"_s)) << resumed.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_EQ(clean.requests().size(), requests);
        EXPECT_TRUE(readBytes(journal) == edited);
    }
}

// Without --base-url a continuation reads from the service its run read
// from, not from the address it would take for a new run.
TEST(CliJournalFaults, AContinuationReadsFromTheServiceItsRunReadFrom)
{
    // The second area answers slowly, so the run is still in it when it is
    // ended by hand.
    Simulator sim({u"--delay"_s, u"300:ad=13102"_s});
    ASSERT_TRUE(sim.ready());
    const Unbroken unbroken(sim);
    ASSERT_EQ(unbroken.exitCode, 0);

    CliRunner cli;
    QProcess *running = cli.start(runArgs(sim.url(), cli.csvPath()));
    ASSERT_TRUE(running->waitForReadyRead(60000)); // the first area's log line
    running->kill();
    running->waitForFinished();
    ASSERT_FALSE(journalOf(cli).isEmpty());

    // Nothing listens there: a request that goes there fails.
    cli.environment().insert(u"NARUTE_DIRECTORY_URL"_s, u"http://127.0.0.1:1"_s);
    const qsizetype requests = sim.requests().size();
    const CliResult resumed = cli.run({u"--resume"_s});
    EXPECT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
    EXPECT_TRUE(cli.csvBytes() == unbroken.csv);
    EXPECT_GT(sim.requests().size(), requests);
}

// An area whose paging ended on a page that could not be read counts its
// earlier pages in the run, and a continuation reads it again from its first
// page instead of going on with the next area.
TEST(CliJournalFaults, AnAreaCutShortByAFailedPageIsReadAgain)
{
    Simulator clean;
    // The first area's second page fails, and then the second area.
    Simulator failing({u"--drop"_s, u"^/dir_result/\\?ad=(13101&.*&pg=2&|13102&)"_s});
    ASSERT_TRUE(clean.ready() && failing.ready());
    const Unbroken unbroken(clean);
    ASSERT_EQ(unbroken.exitCode, 0);

    CliRunner cli;
    ASSERT_TRUE(failedRun(cli, failing));
    const QStringList firstPageOnly = linesOf(readBytes(cli.workFile(u"first.csv"_s)));
    ASSERT_GT(firstPageOnly.size(), 0);
    ASSERT_LT(firstPageOnly.size() + 50, linesOf(unbroken.csv).size());

    const QString out = cli.workFile(u"continued.csv"_s);
    const CliResult resumed = cli.run({u"--resume"_s, u"--base-url"_s, clean.url(), u"--out"_s, out});
    EXPECT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
    EXPECT_TRUE(readBytes(out) == unbroken.csv)
        << "continued " << linesOf(readBytes(out)).size() << " lines, unbroken " << linesOf(unbroken.csv).size();
}
