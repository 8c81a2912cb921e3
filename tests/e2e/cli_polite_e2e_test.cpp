// narute-cli --polite-retry and --stats against directory-sim answering
// busy: waits as asked, the same records as an undisturbed run, a Stop
// inside a long wait, and the statistics lines.

#include "e2esupport.h"

#include <QDeadlineTimer>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute::e2e;
using namespace Qt::StringLiterals;

namespace {

const QStringList kCities{u"千代田区"_s, u"中央区"_s};

// Builds the same arguments for the reference run and for every disturbed run, so their CSVs can
// be compared line by line; callers add further switches with << on the returned copy.
QStringList argsFor(const Simulator &sim, const QString &out)
{
    QStringList args{u"--industry"_s, u"飲食店"_s, u"--prefecture"_s, u"東京都"_s, u"--mode"_s, u"B"_s,
                     u"--high-speed"_s, u"--base-url"_s, sim.url(), u"--out"_s, out};
    for (const QString &city : kCities)
        args << u"--city"_s << city;
    return args;
}

// Counts requests whose target contains part as a substring; patterns end in "&" so that
// "ad=13101&" matches that area's requests and no longer number that begins the same way.
int requestsMatching(const Simulator &sim, const QString &part)
{
    int n = 0;
    for (const QJsonObject &r : sim.requests())
        n += r[u"target"].toString().contains(part) ? 1 : 0;
    return n;
}

// Reads one JSON object per non-empty line; a file that cannot be opened gives an empty list,
// which the callers' size checks then fail on, and a line that is not JSON gives an empty object.
QList<QJsonObject> jsonLines(const QString &path)
{
    QFile file(path);
    QList<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    return lines;
}

} // namespace

// Whatever way the service says it is busy, the run waits, reads the page
// again and ends with the records an undisturbed run gets.
TEST(CliPoliteRetry, BusyAnswersAreWaitedOutAndTheRecordsAreWhole)
{
    // The reference is a run against a simulator that is never busy, read whole, so each busy case
    // can be held to its records.
    Simulator calm;
    ASSERT_TRUE(calm.ready());
    CliRunner reference;
    ASSERT_EQ(reference.run(argsFor(calm, reference.csvPath())).exitCode, 0);
    ASSERT_FALSE(reference.csvLines().isEmpty());

    struct Case
    {
        const char *name;
        QStringList switches;
        QString target; // the part of the target that is answered busy
        // How many busy answers the simulator gives; it is also the count of wait messages and of
        // extra requests the run must make.
        int busy;
        QString reason;
    };
    // Each case names a number of busy answers equal to its busy field; the date case gives a
    // Retry-After in the past, and the page case answers busy on the second page while the request
    // count is taken over the whole area.
    const Case cases[] = {
        {"429 with seconds", {u"--busy"_s, u"429:2:ad=13101&"_s, u"--retry-after"_s, u"1"_s}, u"ad=13101&"_s, 2,
         u"429 Retry-After: 1"_s},
        {"503 with a date", {u"--busy"_s, u"503:1:ad=13102&"_s, u"--retry-after"_s, u"Sun, 06 Nov 1994 08:49:37 GMT"_s},
         u"ad=13102&"_s, 1, u"503 Retry-After: Sun, 06 Nov 1994 08:49:37 GMT"_s},
        {"busy page on a later page", {u"--busy"_s, u"page:1:ad=13102&.*pg=2&"_s}, u"ad=13102&"_s, 1,
         u"混雑のお知らせ"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Simulator sim(c.switches);
        ASSERT_TRUE(sim.ready());
        CliRunner cli;
        const CliResult result = cli.run(argsFor(sim, cli.csvPath()) << u"--polite-retry"_s);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(cli.csvLines(), reference.csvLines());
        EXPECT_EQ(result.out.count(u"秒待って再試行します"_s), c.busy) << result.out.toStdString();
        EXPECT_TRUE(result.out.contains(c.reason)) << result.out.toStdString();
        // Every busy answer costs one more request of the same page.
        EXPECT_EQ(requestsMatching(sim, c.target), requestsMatching(calm, c.target) + c.busy);
    }
}

TEST(CliPoliteRetry, AServiceThatStaysBusyIsAFailedFetch)
{
    // Ten busy answers outlast the run's retries: it sends the first request and three retries
    // (four in all), waits three times, then gives up with exit code 3 and never asks for the
    // second area, ad=13102&.
    Simulator sim({u"--busy"_s, u"503:10:ad=13101&"_s, u"--retry-after"_s, u"4"_s});
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    const CliResult result = cli.run(argsFor(sim, cli.csvPath()) << u"--polite-retry"_s);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(requestsMatching(sim, u"ad=13101&"_s), 4);
    EXPECT_EQ(result.out.count(u"4秒待って再試行します"_s), 3);
    EXPECT_TRUE(result.out.contains(u"3回再試行しても読めませんでした"_s));
    EXPECT_TRUE(result.err.contains(u"データ取得エラー"_s));
    EXPECT_EQ(requestsMatching(sim, u"ad=13102&"_s), 0);
}

// Ctrl+C is Stop: it ends a ten-minute wait at once, and the page is not
// asked for again.
TEST(CliPoliteRetry, StopEndsALongWaitAtOnce)
{
    Simulator sim({u"--busy"_s, u"429:5:ad=13101&"_s, u"--retry-after"_s, u"600"_s});
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    // The wait must really last near its 600 seconds, so that only the Stop can end the run inside
    // the five-second deadline below.
    cli.environment().insert(u"NARUTE_PAUSE_SCALE"_s, u"1"_s);
    QProcess *running = cli.start(argsFor(sim, cli.csvPath()) << u"--polite-retry"_s);
    QByteArray out;
    // Output can arrive in pieces, so it is gathered 5 ms at a time until the wait message shows
    // the run has started waiting.
    ASSERT_TRUE(waitFor([&] {
        running->waitForReadyRead(5);
        out += running->readAllStandardOutput();
        return QString::fromUtf8(out).contains(u"600秒待って再試行します"_s);
    }));
    // The deadline starts before the terminate, so hasExpired below checks that the whole stop,
    // wait included, took under five seconds.
    QDeadlineTimer stopped(5000);
    running->terminate();
    ASSERT_TRUE(running->waitForFinished(10000));
    EXPECT_FALSE(stopped.hasExpired());
    // Exit code 4 is the stopped run's code; a single request for ad=13101& shows the busy page
    // was not asked for again after the Stop.
    EXPECT_EQ(running->exitCode(), 4);
    EXPECT_EQ(requestsMatching(sim, u"ad=13101&"_s), 1);
    EXPECT_FALSE(QString::fromUtf8(running->readAllStandardError()).contains(u"データ取得エラー"_s));
}

// --stats: lines while the run goes on and a last one whose counts are
// those of the run.
TEST(CliStats, LinesCarryTheRunsCounts)
{
    // The area ad=13102& answers busy once, and the 30 ms delay on every answer keeps the run
    // going across several 20 ms stats periods, so at least three lines are written.
    Simulator sim({u"--busy"_s, u"429:1:ad=13102&"_s, u"--retry-after"_s, u"1"_s, u"--delay"_s, u"30"_s});
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    cli.environment().insert(u"NARUTE_STATS_PERIOD_MS"_s, u"20"_s);
    const QString statsPath = cli.workFile(u"stats.jsonl"_s);
    const CliResult result =
        cli.run(argsFor(sim, cli.csvPath()) << u"--polite-retry"_s << u"--stats"_s << statsPath);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

    const QList<QJsonObject> lines = jsonLines(statsPath);
    ASSERT_GE(lines.size(), 3);
    double elapsed = -1;
    // Elapsed time must never go back, and only the last line may be final; comparing addresses
    // works because the loop goes by reference over the same list that last() reads from.
    for (const QJsonObject &line : lines) {
        EXPECT_EQ(line[u"version"].toInt(), 1);
        EXPECT_GE(line[u"elapsed_s"].toDouble(), elapsed);
        elapsed = line[u"elapsed_s"].toDouble();
        EXPECT_EQ(line[u"final"].toBool(), &line == &lines.last());
    }
    const QJsonObject last = lines.last();
    const int dataLines = int(cli.csvLines().size());
    const int requests = int(sim.requests().size());
    EXPECT_EQ(last[u"area"].toString(), u"東京都中央区"_s);
    EXPECT_EQ(last[u"areas_done"].toInt(), 2);
    EXPECT_EQ(last[u"areas_total"].toInt(), 2);
    EXPECT_EQ(last[u"kept"].toInt(), dataLines);
    EXPECT_GE(last[u"listings_read"].toInt(), dataLines);
    EXPECT_EQ(last[u"requests"].toInt(), requests);
    // One request fewer than pages: the busy answer is a request that reads no page, and it also
    // counts as one HTTP failure and one service wait.
    EXPECT_EQ(last[u"pages"].toInt(), requests - 1);
    EXPECT_EQ(last[u"service_waits"].toInt(), 1);
    const QJsonObject failed = last[u"failed"].toObject();
    EXPECT_EQ(failed[u"http"].toInt(), 1);
    for (const QString &kind : {u"timeout"_s, u"refused"_s, u"cut_off"_s, u"other"_s})
        EXPECT_EQ(failed[kind].toInt(), 0) << kind.toStdString();
    EXPECT_GT(last[u"records_per_minute"].toDouble(), 0);
    EXPECT_TRUE(last[u"remaining_s"].isDouble());
}

// A failed fetch is counted by why it failed.
TEST(CliStats, FailedFetchesByKind)
{
    struct Case
    {
        const char *name;
        QStringList switches;
        QString kind;
    };
    // Timeout uses a 3000 ms delay against the 500 ms response timeout set below; refused has no
    // switch because its base URL is changed instead; dropped and cut-short answers both count as
    // cut_off.
    const Case cases[] = {
        {"error status", {u"--status"_s, u"500:ad=13101&"_s}, u"http"_s},
        {"timeout", {u"--delay"_s, u"3000:ad=13101&"_s}, u"timeout"_s},
        {"refused", {}, u"refused"_s},
        {"dropped", {u"--drop"_s, u"ad=13101&"_s}, u"cut_off"_s},
        {"truncated", {u"--truncate"_s, u"ad=13101&"_s}, u"cut_off"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Simulator sim(c.switches);
        ASSERT_TRUE(sim.ready());
        CliRunner cli;
        cli.environment().insert(u"NARUTE_RESPONSE_TIMEOUT_MS"_s, u"500"_s);
        const QString statsPath = cli.workFile(u"stats.jsonl"_s);
        QStringList args = argsFor(sim, cli.csvPath()) << u"--stats"_s << statsPath;
        if (c.kind == u"refused"_s)
            args[args.indexOf(u"--base-url"_s) + 1] = u"http://127.0.0.1:1"_s;
        EXPECT_EQ(cli.run(args).exitCode, 3);
        const QList<QJsonObject> lines = jsonLines(statsPath);
        ASSERT_FALSE(lines.isEmpty());
        const QJsonObject failed = lines.last()[u"failed"].toObject();
        // Exactly one kind is counted: the case's kind is above zero and each other kind is zero.
        for (const QString &kind : {u"http"_s, u"timeout"_s, u"refused"_s, u"cut_off"_s, u"other"_s})
            EXPECT_EQ(failed[kind].toInt() > 0, kind == c.kind) << kind.toStdString();
    }
}

// A stats file in a folder that does not exist ends the run with exit code 2, before any request
// and before a CSV is made.
TEST(CliStats, AFileThatCannotBeWrittenStopsTheRunBeforeItStarts)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    const CliResult result =
        cli.run(argsFor(sim, cli.csvPath()) << u"--stats"_s << cli.workFile(u"no-such-folder/stats.jsonl"_s));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(u"統計ファイルに書き込めません"_s)) << result.err.toStdString();
    EXPECT_TRUE(sim.requests().isEmpty());
    EXPECT_FALSE(QFile::exists(cli.csvPath()));
}
