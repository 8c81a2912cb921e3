// narute-cli killed in the middle of a run and then continued with --resume,
// or its records saved with --recover: the journal keeps every page read.

#include "e2esupport.h"

#include "io/cp932.h"

#include <QDir>
#include <QFile>
#include <QThread>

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
QStringList runArgs(const Simulator &sim, const QString &out, const QString &mode)
{
    return {u"--industry"_s, u"飲食店"_s, u"--prefecture"_s, u"東京都"_s, u"--city"_s, u"千代田区"_s,
            u"--city"_s,    u"中央区"_s, u"--dup"_s,         u"1"_s,      u"--title"_s, u"--quote"_s,
            u"--mode"_s,    mode,        u"--base-url"_s,    sim.url(),   u"--out"_s,   out};
}

// Two category passes over one area: a continuation stopped in the second
// must tell the passes apart.
QStringList twoPassArgs(const Simulator &sim, const QString &out, const QString &mode)
{
    return {u"--industry"_s,   u"飲食店"_s,   u"--minor"_s, u"酒場，ビヤホール"_s, u"--minor"_s,
            u"バー，キャバレー，ナイトクラブ"_s, u"--prefecture"_s, u"東京都"_s, u"--city"_s,
            u"港区"_s,         u"--dup"_s,    u"1"_s,       u"--title"_s,        u"--mode"_s,
            mode,              u"--base-url"_s, sim.url(),  u"--out"_s,          out};
}

struct KillPoint
{
    const char *what;
    const char *mode;
    QString pauseScale;
    // Waits for the moment to kill the running CLI; before: the requests
    // the simulator had seen when it started.
    std::function<bool(QProcess &cli, const Simulator &sim, qsizetype before)> moment;
    QStringList (*args)(const Simulator &sim, const QString &out, const QString &mode) = runArgs;
};

bool afterRequests(const Simulator &sim, qsizetype count)
{
    return waitFor([&] { return sim.requests().size() >= count; });
}

bool afterFirstArea(QProcess &cli)
{
    QByteArray out;
    return waitFor([&] {
        cli.waitForReadyRead(5);
        out += cli.readAllStandardOutput();
        return out.contains('\n');
    });
}

} // namespace

// The measure of the journal: killed at any moment and continued, a run
// writes the CSV an unbroken run writes, byte for byte, and one new history
// entry with the whole run's total.
TEST(CliResume, AKilledRunContinuedWritesTheCsvOfAnUnbrokenRun)
{
    // Every answer takes a little while, so a kill lands inside a request.
    Simulator sim({u"--delay"_s, u"40"_s});
    ASSERT_TRUE(sim.ready());

    const KillPoint points[] = {
        {"inside the second request", "B", u"0"_s,
         [](QProcess &, const Simulator &s, qsizetype before) { return afterRequests(s, before + 2); }},
        {"inside a later page, mode C", "C", u"0"_s,
         [](QProcess &, const Simulator &s, qsizetype before) { return afterRequests(s, before + 7); }},
        {"at the end of the first area", "A", u"0"_s,
         [](QProcess &cli, const Simulator &, qsizetype) { return afterFirstArea(cli); }},
        {"during the wait after the first area", "B", u"0.3"_s, [](QProcess &cli, const Simulator &, qsizetype) {
             if (!afterFirstArea(cli))
                 return false;
             QThread::msleep(300);
             return true;
         }},
        {"in the second category pass", "B", u"0"_s,
         [](QProcess &cli, const Simulator &, qsizetype) { return afterFirstArea(cli); }, twoPassArgs},
    };
    for (const KillPoint &point : points) {
        SCOPED_TRACE(point.what);
        CliRunner unbroken;
        const CliResult whole = unbroken.run(point.args(sim, unbroken.csvPath(), QString::fromLatin1(point.mode)));
        ASSERT_EQ(whole.exitCode, 0) << whole.err.toStdString();
        const QByteArray expected = unbroken.csvBytes();
        ASSERT_GT(linesOf(expected).size(), 100);

        CliRunner cli;
        cli.environment().insert(u"NARUTE_PAUSE_SCALE"_s, point.pauseScale);
        const qsizetype before = sim.requests().size();
        QProcess *running = cli.start(point.args(sim, cli.csvPath(), QString::fromLatin1(point.mode)));
        ASSERT_TRUE(point.moment(*running, sim, before));
        running->kill();
        running->waitForFinished();
        ASSERT_EQ(running->exitStatus(), QProcess::CrashExit);
        EXPECT_FALSE(QFile::exists(cli.csvPath()));

        const CliResult resumed = cli.run({u"--resume"_s, u"--base-url"_s, sim.url()});
        EXPECT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
        EXPECT_TRUE(cli.csvBytes() == expected) << "resumed " << linesOf(cli.csvBytes()).size() << " lines, unbroken "
                                                << linesOf(expected).size();
        const QStringList history = cli.historyLines();
        ASSERT_EQ(history.size(), 1);
        EXPECT_TRUE(history[0].contains(u","_s + QString::number(linesOf(expected).size() - 1) + u",正常終了,"_s))
            << history[0].toStdString();
        // Finished and saved: nothing is left to continue.
        EXPECT_EQ(cli.run({u"--resume"_s, u"--base-url"_s, sim.url()}).exitCode, 2);
    }
}

// --recover after a kill saves the records of the pages read before it, in
// the order the run kept them, without a request; the run can still be
// continued afterwards. A SIGTERM ends a run like Ctrl+C: partial CSV,
// 中断終了, and the run can be continued to the same CSV.
TEST(CliResume, RecoverSavesThePagesReadAndTerminateStopsLikeInterrupt)
{
    Simulator sim({u"--delay"_s, u"60"_s});
    ASSERT_TRUE(sim.ready());
    CliRunner unbroken;
    ASSERT_EQ(unbroken.run(runArgs(sim, unbroken.csvPath(), u"B"_s)).exitCode, 0);
    const QByteArray expected = unbroken.csvBytes();
    QStringList expectedLines = linesOf(expected);

    CliRunner cli;
    const qsizetype before = sim.requests().size();
    QProcess *running = cli.start(runArgs(sim, cli.csvPath(), u"B"_s));
    ASSERT_TRUE(afterRequests(sim, before + 9));
    running->kill();
    running->waitForFinished();

    const qsizetype beforeRecover = sim.requests().size();
    const QString recovered = cli.workFile(u"recovered.csv"_s);
    const CliResult recover = cli.run({u"--recover"_s, u"--out"_s, recovered});
    ASSERT_EQ(recover.exitCode, 0) << recover.err.toStdString();
    EXPECT_EQ(sim.requests().size(), beforeRecover);
    const QStringList saved = linesOf(readBytes(recovered));
    ASSERT_GT(saved.size(), 1);
    EXPECT_LT(saved.size(), expectedLines.size());
    EXPECT_EQ(saved, expectedLines.mid(0, saved.size()));
    EXPECT_TRUE(cli.historyLines().isEmpty());
    // Saved like a run's file: its listings are in the store of saved listings.
    EXPECT_GT(cli.run({u"--saved-count"_s}).out.trimmed().toInt(), 0);

    const CliResult resumed = cli.run({u"--resume"_s, u"--base-url"_s, sim.url()});
    EXPECT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
    EXPECT_TRUE(cli.csvBytes() == expected);

    CliRunner terminated;
    const QString partial = terminated.workFile(u"partial.csv"_s);
    QProcess *stopped = terminated.start(runArgs(sim, partial, u"B"_s));
    ASSERT_TRUE(afterFirstArea(*stopped));
    stopped->terminate();
    ASSERT_TRUE(stopped->waitForFinished(30000));
    EXPECT_EQ(stopped->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(stopped->exitCode(), 4) << stopped->readAllStandardError().toStdString();
    const QStringList partialLines = linesOf(readBytes(partial));
    ASSERT_GT(partialLines.size(), 1);
    EXPECT_EQ(partialLines, expectedLines.mid(0, partialLines.size()));
    ASSERT_EQ(terminated.historyLines().size(), 1);
    EXPECT_TRUE(terminated.historyLines()[0].contains(u",中断終了,"_s));

    const CliResult continued =
        terminated.run({u"--resume"_s, u"--base-url"_s, sim.url(), u"--out"_s, terminated.csvPath()});
    EXPECT_EQ(continued.exitCode, 0) << continued.err.toStdString();
    EXPECT_TRUE(terminated.csvBytes() == expected);
    EXPECT_EQ(terminated.historyLines().size(), 2);
}

namespace {

// Rewrites the journal's lines, as a program ended at another moment would
// have left them.
void editJournal(const QString &path, const std::function<void(QList<QByteArray> &lines)> &edit)
{
    QList<QByteArray> lines = readBytes(path).split('\n');
    lines.removeAll(QByteArray());
    edit(lines);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join('\n') + '\n');
}

void appendBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
}

} // namespace

// An export is whole or not at all as recovery sees it: killed after the
// file was written but before the journal said so, or in the middle of an
// append, the file is cut back to its length before and written once. A run
// stopped after saving its partial file and continued without --out adds
// to that file only what it does not hold yet; a file changed since gets
// the whole run in a new file beside it. Like any append, the continuation
// follows the partial file's closing line end.
TEST(CliResume, AnExportIsWrittenOnceAndAContinuedRunAddsOnlyWhatItsFileLacks)
{
    Simulator sim({u"--delay"_s, u"60"_s});
    ASSERT_TRUE(sim.ready());
    CliRunner unbroken;
    ASSERT_EQ(unbroken.run(runArgs(sim, unbroken.csvPath(), u"B"_s)).exitCode, 0);
    const QByteArray expected = unbroken.csvBytes();

    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "the partial file changed" : "the partial file as saved");
        CliRunner cli;
        QProcess *stopped = cli.start(runArgs(sim, cli.csvPath(), u"B"_s));
        ASSERT_TRUE(afterFirstArea(*stopped));
        stopped->terminate();
        ASSERT_TRUE(stopped->waitForFinished(30000));
        ASSERT_EQ(stopped->exitCode(), 4);
        const QByteArray partial = cli.csvBytes();
        ASSERT_FALSE(partial.isEmpty());
        // Every export ends with a closing line end of its own.
        ASSERT_TRUE(expected.startsWith(partial.chopped(2)));
        const QByteArray continued = partial + expected.mid(partial.size() - 2);
        const QString journal = journalOf(cli);
        ASSERT_FALSE(journal.isEmpty());

        // Killed after the file was written, before the journal was marked.
        editJournal(journal, [](QList<QByteArray> &lines) {
            lines.removeIf([](const QByteArray &line) { return line.contains("\"e\":\"saved\""); });
        });
        const CliResult recovered = cli.run({u"--recover"_s});
        ASSERT_EQ(recovered.exitCode, 0) << recovered.err.toStdString();
        EXPECT_TRUE(cli.csvBytes() == partial) << cli.csvLines().size() << " lines";
        // Recovering again adds nothing either.
        ASSERT_EQ(cli.run({u"--recover"_s}).exitCode, 0);
        EXPECT_TRUE(cli.csvBytes() == partial) << cli.csvLines().size() << " lines";

        if (changed) {
            appendBytes(cli.csvPath(), "edited\r\n");
            const CliResult resumed = cli.run({u"--resume"_s, u"--base-url"_s, sim.url()});
            EXPECT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
            EXPECT_TRUE(cli.csvBytes() == partial + "edited\r\n");
            EXPECT_TRUE(readBytes(cli.workFile(u"out (2).csv"_s)) == expected);
            EXPECT_TRUE(resumed.err.contains(u"新しいファイルに保存します"_s)) << resumed.err.toStdString();
            continue;
        }
        // Killed in the middle of the continued run's append.
        editJournal(journal, [&](QList<QByteArray> &lines) {
            lines.append("{\"e\":\"exporting\",\"file\":\"" + cli.csvPath().toUtf8() + "\",\"size\":"
                         + QByteArray::number(partial.size()) + "}");
        });
        appendBytes(cli.csvPath(), expected.mid(partial.size(), 16384));
        const CliResult resumed = cli.run({u"--resume"_s, u"--base-url"_s, sim.url()});
        EXPECT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
        EXPECT_TRUE(cli.csvBytes() == continued)
            << "resumed " << cli.csvLines().size() << " lines, unbroken " << linesOf(expected).size();
    }
}
