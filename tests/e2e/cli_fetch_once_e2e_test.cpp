// narute-cli with --fetch-once against directory-sim: the same CSV, run log
// and history as a run without it, while the service sees every page once
// and the pacing counts only the requests that went out.

#include "e2esupport.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute::e2e;
using namespace Qt::StringLiterals;

namespace {

struct Outcome
{
    CliResult result;
    QByteArray csv;
    QStringList history;
    QStringList targets; // every request, the root page's included
};

Outcome runCli(const QStringList &simSwitches, QStringList arguments, bool fetchOnce)
{
    Simulator sim(simSwitches);
    EXPECT_TRUE(sim.ready());
    CliRunner cli;
    arguments << u"--high-speed"_s << u"--base-url"_s << sim.url() << u"--out"_s << cli.csvPath();
    if (fetchOnce)
        arguments << u"--fetch-once"_s;
    Outcome o;
    o.result = cli.run(arguments);
    o.csv = cli.csvBytes();
    // The start and end times are the only fields two runs may differ in.
    for (const QString &line : cli.historyLines()) {
        QStringList fields = line.split(u',');
        for (const qsizetype timeField : {3, 4})
            if (fields.size() > timeField)
                fields[timeField].clear();
        o.history << fields.join(u',');
    }
    for (const QJsonObject &r : sim.requests())
        o.targets << r[u"target"].toString();
    return o;
}

QStringList pageRequests(const QStringList &targets)
{
    QStringList pages;
    for (const QString &t : targets)
        if (t != u"/"_s)
            pages << t;
    return pages;
}

QStringList withoutRepeats(const QStringList &targets)
{
    QStringList once;
    for (const QString &t : targets)
        if (!once.contains(t))
            once << t;
    return once;
}

} // namespace

TEST(CliFetchOnce, SameOutputFromEveryPageReadOnce)
{
    struct Case
    {
        const char *name;
        QStringList search;
        QString mode;
        QStringList simSwitches;
        bool firstPageRepeated; // without the option the paging asks for the classified page again
    };
    const QStringList industry{u"--industry"_s, u"飲食店"_s, u"--prefecture"_s, u"東京都"_s,
                               u"--city"_s, u"千代田区"_s, u"--city"_s, u"中央区"_s, u"--city"_s, u"新宿区"_s};
    const QStringList keyword{u"--keyword"_s, u"ラーメン"_s, u"--prefecture"_s, u"東京都"_s,
                              u"--city"_s, u"千代田区"_s, u"--city"_s, u"新宿区"_s};
    // A word the breakdown of every area names.
    const QStringList narrowed{u"--keyword"_s, u"喫茶"_s, u"--prefecture"_s, u"東京都"_s,
                               u"--city"_s, u"千代田区"_s, u"--city"_s, u"中央区"_s};
    const Case cases[] = {
        {"industry, mode A", industry, u"A"_s, {}, true},
        {"industry, mode B", industry, u"B"_s, {}, true},
        {"industry, mode C", industry, u"C"_s, {}, true},
        {"keyword, mode B", keyword, u"B"_s, {}, true},
        // The narrowing link is read instead of the classified page: nothing
        // to hand over, every request stays.
        {"keyword narrowed, mode C", narrowed, u"C"_s, {u"--force"_s, u"too-many-breakdown:kw=[^&]*&num=50$"_s}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList arguments = c.search + QStringList{u"--mode"_s, c.mode};
        const Outcome plain = runCli(c.simSwitches, arguments, false);
        const Outcome once = runCli(c.simSwitches, arguments, true);
        ASSERT_EQ(plain.result.exitCode, 0) << plain.result.err.toStdString();
        ASSERT_EQ(once.result.exitCode, 0) << once.result.err.toStdString();
        ASSERT_FALSE(plain.csv.isEmpty());
        EXPECT_EQ(once.csv, plain.csv);
        EXPECT_EQ(once.result.out, plain.result.out);
        ASSERT_EQ(plain.history.size(), 1);
        EXPECT_EQ(once.history, plain.history);

        // The same requests in the same order, the repeats left out.
        const QStringList plainPages = pageRequests(plain.targets);
        const QStringList oncePages = pageRequests(once.targets);
        EXPECT_EQ(oncePages, withoutRepeats(oncePages));
        EXPECT_EQ(oncePages, withoutRepeats(plainPages));
        EXPECT_EQ(oncePages.size() < plainPages.size(), c.firstPageRepeated);

        // Modes B and C turn to the root page before every tenth request
        // that went out: a page handed over is no request.
        if (c.mode != u"A"_s) {
            qsizetype sinceRoot = -1;
            for (const QString &t : once.targets) {
                if (t == u"/"_s) {
                    EXPECT_TRUE(sinceRoot == -1 || sinceRoot == 10) << sinceRoot;
                    sinceRoot = 0;
                } else {
                    ++sinceRoot;
                }
            }
            EXPECT_LE(sinceRoot, 10);
        }
    }
}
