// narute-cli against directory-sim: the CSV bytes, the run log, the history
// line and the requests the service saw, in every communication mode and
// under network faults.

#include "e2esupport.h"

#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include "qtprinters.h"

using namespace narute::e2e;
using namespace Qt::StringLiterals;

namespace {

// 千代田区, 飲食店: two result pages with group listings.
const QString kIndustryTarget = u"/dir_result/?ad=13101&gr=76&cp=0&tb=1&st=1&pg=1&sk=3&srk=1&num=50"_s;
// The exact User-Agent every mode C request must carry. It is checked with the cookie on each
// request.
const QString kModeCUserAgent = u"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 1.1.4322)"_s;

// A search of one area, 千代田区, for the industry 飲食店 at high speed, in the given mode and to the
// given CSV. --base-url points the run at this simulator.
QStringList industryArgs(const Simulator &sim, const QString &mode, const QString &csv)
{
    return {u"--industry"_s, u"飲食店"_s, u"--prefecture"_s, u"東京都"_s, u"--city"_s, u"千代田区"_s,
            u"--mode"_s, mode, u"--high-speed"_s, u"--base-url"_s, sim.url(), u"--out"_s, csv};
}

// The targets in the order the simulator logged them, for contains and filter checks.
QStringList targets(const QList<QJsonObject> &requests)
{
    QStringList list;
    for (const QJsonObject &r : requests)
        list << r[u"target"].toString();
    return list;
}

} // namespace

TEST(CliEndToEnd, IndustrySearchInEveryModeWritesWhatThePagesHold)
{
    // Mode B's requests share connections as long as the service keeps them
    // open; modes A and C open one per request.
    struct Case { QString mode; QString layout; QString version; bool rootRequest; bool keepsConnection; };
    // Each mode reads a layout: modes A and B read layout B, and mode C reads layout A. The truth
    // below is asked for that layout, and the HTTP version, the root request and connection reuse
    // are what each mode shows in the log.
    const Case cases[] = {
        {u"A"_s, u"B"_s, u"HTTP/1.1"_s, false, false}, // mode A only points at the root page
        {u"B"_s, u"B"_s, u"HTTP/1.1"_s, true, true},
        {u"C"_s, u"A"_s, u"HTTP/1.0"_s, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        // A fresh simulator per case, so its request log holds only this run.
        Simulator sim;
        ASSERT_TRUE(sim.ready());
        CliRunner cli;
        const CliResult result = cli.run(industryArgs(sim, c.mode, cli.csvPath()));
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

        const QJsonObject truth = Simulator::truth(kIndustryTarget + u"&layout="_s + c.layout);
        // The truth turned into the CSV lines the run must write. More than 50 means the run read
        // more than the first page's 50 rows.
        const QStringList expected = expectedLines(truth, u"飲食店"_s);
        ASSERT_GT(expected.size(), 50);
        EXPECT_EQ(cli.csvLines(), expected);
        // The CSV ends with an empty line after its last record, hence two CRLFs at the end.
        EXPECT_TRUE(cli.csvBytes().endsWith("\r\n\r\n"));
        EXPECT_EQ(result.out, u"業種:飲食店、地域:東京都千代田区、件数:"_s + QString::number(expected.size())
                                  + u"件、【終了】\n"_s);

        const QStringList history = cli.historyLines();
        ASSERT_EQ(history.size(), 1);
        // A 23-field row. Fields 0 and 1 are the search kind and its word, 5 the count, 6 the
        // outcome, 10 the industry and 13 the city.
        const QStringList fields = history[0].split(u',');
        EXPECT_EQ(fields.size(), 23);
        EXPECT_EQ(fields[0], u"業種"_s);
        EXPECT_EQ(fields[1], u"飲食店"_s);
        EXPECT_EQ(fields[5], QString::number(expected.size()));
        EXPECT_EQ(fields[6], u"正常終了"_s);
        EXPECT_EQ(fields[10], u"飲食店"_s);
        EXPECT_EQ(fields[13], u"千代田区"_s);

        const QList<QJsonObject> requests = sim.requests();
        ASSERT_FALSE(requests.isEmpty());
        // Only modes B and C ask for the root page first.
        EXPECT_EQ(requests[0][u"target"].toString() == u"/"_s, c.rootRequest);
        for (const QJsonObject &r : requests) {
            EXPECT_EQ(r[u"version"].toString(), c.version);
            // Without --proxy no request may arrive in proxy form.
            EXPECT_FALSE(r[u"proxy"].toBool());
            if (c.mode == u"C"_s) {
                const QJsonObject headers = r[u"headers"].toObject();
                EXPECT_EQ(headers[u"User-Agent"].toString(), kModeCUserAgent);
                EXPECT_EQ(headers[u"Cookie"].toString(), u"AJIMDOBA = KCZT_Y_ZNQRDA"_s);
            }
        }
        EXPECT_TRUE(targets(requests).contains(kIndustryTarget));
        // The client field tells connections apart. Fewer distinct clients than requests means
        // reuse; equal counts mean one connection per request.
        QSet<QString> connections;
        for (const QJsonObject &r : requests)
            connections.insert(r[u"client"].toString());
        if (c.keepsConnection)
            EXPECT_LT(connections.size(), requests.size());
        else
            EXPECT_EQ(connections.size(), requests.size());
    }
}

TEST(CliEndToEnd, KeywordIsSentAsCodePage932AndOptionsShapeTheCsv)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    const CliResult result = cli.run({u"--keyword"_s, u"そば"_s, u"--prefecture"_s, u"東京都"_s, u"--city"_s,
                                      u"千代田区"_s, u"--mode"_s, u"B"_s, u"--high-speed"_s, u"--base-url"_s,
                                      sim.url(), u"--out"_s, cli.csvPath(), u"--columns"_s, u"0,2"_s,
                                      u"--title"_s, u"--quote"_s});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The target the keyword must become once encoded in code page 932.
    const QString target = u"/result/?ad=13101&kw=%82%BB%82%CE&num=50"_s;
    EXPECT_TRUE(targets(sim.requests()).contains(target));

    const QJsonObject truth = Simulator::truth(target);
    const QStringList lines = cli.csvLines();
    ASSERT_FALSE(lines.isEmpty());
    // --columns 0,2 with --title and --quote gives a quoted header of just those two columns.
    EXPECT_EQ(lines[0], u"\"会社名\",\"電話番号\""_s);
    // Lines less the title equal the truth's record count.
    EXPECT_EQ(lines.size() - 1, truth[u"recordCount"].toInt());
    // Field 8 of the history line holds the keyword.
    EXPECT_EQ(cli.historyLines().value(0).section(u',', 8, 8), u"そば"_s);
}

TEST(CliEndToEnd, LaterPageFaultsKeepTheFirstPage)
{
    // A pattern matching only page 2 of the industry listing. It drives the faults and counts the
    // requests for that page.
    const QString page2 = u"dir_result/.*pg=2"_s;
    struct Case {
        const char *what;
        QStringList switches;
        QString mode;
        // Whether one 【データ取得エラー】 line is expected on stderr. Some faults give it and others do
        // not, depending on the mode and the fault.
        bool message; // the connection error message is shown
    };
    const Case cases[] = {
        {"500 on page 2", {u"--status"_s, u"500:"_s + page2}, u"B"_s, false},
        {"connection dropped on page 2", {u"--drop"_s, page2}, u"B"_s, true},
        {"connection dropped, mode A", {u"--drop"_s, page2}, u"A"_s, true},
        {"connection dropped, mode C", {u"--drop"_s, page2}, u"C"_s, false},
        {"stalled page 2", {u"--delay"_s, u"8000:"_s + page2}, u"A"_s, true},
        {"truncated page 2", {u"--truncate"_s, page2}, u"C"_s, false},
    };
    // Records on page 1 in layout B, as modes A and B read. Mode C reads layout A and is
    // recomputed below.
    const int firstPage = recordsOnFirstPage(Simulator::truth(kIndustryTarget + u"&layout=B"_s));
    ASSERT_GT(firstPage, 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Simulator sim(c.switches);
        ASSERT_TRUE(sim.ready());
        CliRunner cli;
        // A 1500 ms response timeout, so the 8000 ms stall counts as a failure well before it
        // ends.
        cli.environment().insert(u"NARUTE_RESPONSE_TIMEOUT_MS"_s, u"1500"_s);
        const CliResult result = cli.run(industryArgs(sim, c.mode, cli.csvPath()));
        // A later page that fails does not fail the run: it ends normally with page 1's records
        // only.
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        const int expected = c.mode == u"C"_s
            ? recordsOnFirstPage(Simulator::truth(kIndustryTarget + u"&layout=A"_s))
            : firstPage;
        EXPECT_EQ(cli.csvLines().size(), expected);
        EXPECT_TRUE(result.out.contains(u"件数:"_s + QString::number(expected) + u"件"_s)) << result.out.toStdString();
        EXPECT_EQ(result.err.count(u"【データ取得エラー】"_s), c.message ? 1 : 0) << result.err.toStdString();
        // The failed page was asked for once: no transport sends it again by itself.
        EXPECT_EQ(targets(sim.requests()).filter(QRegularExpression(page2)).size(), 1);
    }
}

TEST(CliEndToEnd, UnreachableServiceEndsAsAnError)
{
    // "." matches every target, so every connection is dropped, the first page included.
    Simulator sim({u"--drop"_s, u"."_s});
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    const CliResult result = cli.run(industryArgs(sim, u"B"_s, cli.csvPath()));
    // With the first page lost the run is an error: exit 3, one error line, no CSV bytes, and
    // エラー終了 in history.
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.err.count(u"【データ取得エラー】"_s), 1);
    EXPECT_TRUE(cli.csvBytes().isEmpty());
    EXPECT_TRUE(cli.historyLines().value(0).contains(u",エラー終了,"_s));
}

TEST(CliEndToEnd, NamedProxyCarriesTheRequests)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    for (const QString &mode : {u"A"_s, u"B"_s, u"C"_s}) {
        SCOPED_TRACE(mode.toStdString());
        CliRunner cli;
        QStringList args = industryArgs(sim, mode, cli.csvPath());
        // The base URL becomes a .invalid host, which cannot resolve, so requests only succeed
        // through the proxy.
        args[args.indexOf(sim.url())] = u"http://directory.invalid"_s;
        // The proxy is the simulator itself, which logs each request in proxy form.
        args << u"--proxy"_s << u"127.0.0.1:"_s + QString::number(sim.port());
        const CliResult result = cli.run(args);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_GT(cli.csvLines().size(), 50);
    }
    const QList<QJsonObject> requests = sim.requests();
    ASSERT_FALSE(requests.isEmpty());
    for (const QJsonObject &r : requests) {
        // Proxied requests carry the absolute URL with the named host as their target.
        EXPECT_TRUE(r[u"proxy"].toBool());
        EXPECT_TRUE(r[u"target"].toString().startsWith(u"http://directory.invalid/"_s));
    }
}

TEST(CliEndToEnd, InterruptSavesWhatWasReadAndEndsAsStopped)
{
    // Page 2 is held back 2000 ms, which leaves a window to interrupt while it is in flight.
    Simulator sim({u"--delay"_s, u"2000:dir_result/.*pg=2"_s});
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    // Started without waiting, so the test can watch the requests and signal the process.
    QProcess *process = cli.start(industryArgs(sim, u"B"_s, cli.csvPath()));
    // Interrupt while page 2 is on its way.
    for (int i = 0; i < 200 && !targets(sim.requests()).join(u' ').contains(u"pg=2"_s); ++i)
        QThread::msleep(50);
    ::kill(pid_t(process->processId()), SIGINT);
    ASSERT_TRUE(process->waitForFinished(30000));
    // An interrupt ends with exit 4. Page 1's records are still written and history says 中断終了.
    EXPECT_EQ(process->exitCode(), 4);
    EXPECT_GT(cli.csvLines().size(), 0);
    EXPECT_TRUE(cli.historyLines().value(0).contains(u",中断終了,"_s));
}

TEST(CliEndToEnd, PacingIsRealWithoutHighSpeed)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    // Without the pause scale variable in its environment and without --high-speed, the run keeps
    // its real pauses.
    cli.environment().remove(u"NARUTE_PAUSE_SCALE"_s);
    const CliResult result = cli.run({u"--keyword"_s, u"喫茶"_s, u"--prefecture"_s, u"東京都"_s, u"--city"_s,
                                      u"千代田区"_s, u"--mode"_s, u"B"_s, u"--base-url"_s, sim.url(),
                                      u"--out"_s, cli.csvPath()});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QList<QJsonObject> requests = sim.requests();
    ASSERT_GE(requests.size(), 2);
    // The root page, then the long pause before the first real request.
    EXPECT_EQ(requests[0][u"target"].toString(), u"/"_s);
    // The logged times of the root request and the first search must be at least 2900 apart.
    EXPECT_GE(requests[1][u"time"].toDouble() - requests[0][u"time"].toDouble(), 2900);
}

// Pages in a layout the mode's reader does not know (the simulator serves
// the other layout) announce results but give no entry: the run says so in
// its log and ends as an error instead of a normal run with 0 records.
TEST(CliEndToEnd, PagesOfAnUnknownLayoutEndTheRunAsAnError)
{
    // Each mode is served the layout it does not read: mode B gets layout A and mode C gets layout
    // B.
    for (const auto &[mode, layout] : {std::pair{u"B"_s, u"A"_s}, std::pair{u"C"_s, u"B"_s}}) {
        SCOPED_TRACE(mode.toStdString());
        Simulator sim({u"--layout"_s, layout});
        ASSERT_TRUE(sim.ready());
        CliRunner cli;
        const CliResult result = cli.run(industryArgs(sim, mode, cli.csvPath()));
        EXPECT_EQ(result.exitCode, 3) << result.err.toStdString();
        // The message is given once, not once per page.
        EXPECT_EQ(result.out.count(u"サイトのページ構成が変わった可能性があります"_s), 1) << result.out.toStdString();
        EXPECT_TRUE(cli.historyLines().value(0).contains(u",エラー終了,"_s));
    }
}

// Group pages that link further groups without end: the area stops at its
// bound on pages (result pages and group pages together), says so once in
// the run log, and the run goes on to its end with what it read.
TEST(CliEndToEnd, GroupsThatFanOutStopAtTheAreaBound)
{
    // The simulator serves group pages that link further groups without end.
    Simulator sim({u"--nested-groups"_s});
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    const CliResult result = cli.run(industryArgs(sim, u"C"_s, cli.csvPath()));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The bound is met once and named once in the log.
    EXPECT_EQ(result.out.count(u"1つの地域で読むページ数の上限（2000ページ）"_s), 1) << result.out.toStdString();
    const QStringList asked = targets(sim.requests());
    // Only result and group page requests count; the root page does not.
    const qsizetype pages = asked.filter(QRegularExpression(u"^/(dir_result|result)/"_s)).size();
    // The bound's 2,000 and the first page's look before the paging.
    EXPECT_LE(pages, 2001);
    // More than 1000 shows the walk went deep into the nested groups before the bound stopped it.
    EXPECT_GT(pages, 1000);
    EXPECT_FALSE(cli.csvLines().isEmpty());
}
