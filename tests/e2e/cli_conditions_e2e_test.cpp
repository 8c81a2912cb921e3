// narute-cli with a saved conditions file, as a timer runs it: the file
// saved once, run again and again with --skip-saved and a dated --out, each
// new file holding only what the earlier ones did not; and the files it
// refuses.

#include "e2esupport.h"

#include "io/cp932.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute::e2e;
using namespace Qt::StringLiterals;

namespace {

// The one search both tests share: a keyword search for そば in two Tokyo wards, mode B, high speed.
// The file saved from it and the reference run therefore ask the same queries.
const QStringList kSearch{u"--keyword"_s, u"そば"_s, u"--prefecture"_s, u"東京都"_s, u"--city"_s, u"千代田区"_s,
                          u"--city"_s, u"中央区"_s, u"--mode"_s, u"B"_s, u"--high-speed"_s};

// Decodes a CSV the CLI wrote as code page 932 and splits it on CRLF. Empty pieces are dropped, so
// the blank line a CSV ends with is not taken for a listing. A file that cannot be opened gives an
// empty list, which the callers' ASSERT_FALSE catches.
QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return narute::cp932::decode(file.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
}

// True only when the file opens and every byte lands. For the empty case zero bytes are written
// and 0 equals 0, so it succeeds with an empty file.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The first scheduled run meets a service that fails on the second area,
// the second run the whole service: the second file holds listings the first
// did not, and nothing the first one had.
TEST(CliConditionsFile, AScheduledRunDeliversOnlyWhatIsNew)
{
    // This simulator drops connections for any target holding "ad=13102&". The trailing & keeps
    // the pattern off longer codes that merely start with these digits.
    Simulator partial({u"--drop"_s, u"ad=13102&"_s});
    Simulator whole;
    ASSERT_TRUE(partial.ready() && whole.ready());

    // A reference run over the whole service, with nothing saved before it. Every line the later
    // files hold is checked against its lines.
    CliRunner everything;
    const CliResult full = everything.run(kSearch + QStringList{u"--base-url"_s, whole.url(), u"--out"_s,
                                                                everything.csvPath()});
    ASSERT_EQ(full.exitCode, 0) << full.err.toStdString();
    const QStringList fullLines = everything.csvLines();

    CliRunner cli;
    const QString conditions = cli.workFile(u"soba.json"_s);
    // No base URL is named here. The test expects the conditions file written and no history line,
    // so saving left no run record behind.
    const CliResult saved = cli.run(kSearch + QStringList{u"--save-conditions"_s, conditions});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_TRUE(QFile::exists(conditions));
    EXPECT_TRUE(cli.historyLines().isEmpty());

    // {date} and {time} are filled in per run, so each scheduled run writes a new file.
    // --skip-saved leaves out what earlier runs saved.
    const QStringList scheduled{u"--conditions"_s, conditions, u"--skip-saved"_s, u"--out"_s,
                                cli.workFile(u"soba-{date}-{time}.csv"_s)};
    const CliResult first = cli.run(scheduled + QStringList{u"--base-url"_s, partial.url()});
    // The first run may end short because of the dropped area, so only exit code 2, the refusal
    // code the next test expects, is ruled out.
    EXPECT_NE(first.exitCode, 2) << first.err.toStdString();
    // {time} has a second's grain.
    QThread::msleep(1100);
    const CliResult second = cli.run(scheduled + QStringList{u"--base-url"_s, whole.url()});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();

    // Names look like soba-yyyyMMdd-HHmmss.csv, so sorting by name sorts by time, and files[0] is
    // the first run's.
    const QStringList files = QDir(cli.workFile(QString())).entryList({u"soba-*.csv"_s}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
    const QRegularExpression name(u"^soba-(\\d{8})-\\d{6}\\.csv$"_s);
    for (const QString &file : files) {
        const auto match = name.match(file);
        ASSERT_TRUE(match.hasMatch()) << file.toStdString();
        EXPECT_EQ(match.captured(1), QDate::currentDate().toString(u"yyyyMMdd"_s));
    }
    const QStringList firstLines = fileLines(cli.workFile(files[0]));
    const QStringList secondLines = fileLines(cli.workFile(files[1]));
    ASSERT_FALSE(firstLines.isEmpty());
    ASSERT_FALSE(secondLines.isEmpty());
    // The first file is shorter than the reference, which shows the dropped area cost listings.
    ASSERT_LT(firstLines.size(), fullLines.size());
    const QSet<QString> fullSet(fullLines.cbegin(), fullLines.cend());
    const QSet<QString> firstSet(firstLines.cbegin(), firstLines.cend());
    // Each line of the second file is one a complete run writes, and none is in the first file,
    // because --skip-saved took out what the first run saved.
    for (const QString &line : secondLines) {
        EXPECT_TRUE(fullSet.contains(line)) << line.toStdString();
        EXPECT_FALSE(firstSet.contains(line)) << line.toStdString();
    }
}

// A file this program cannot fully understand is refused before anything
// is fetched, naming the file and the reason; so are search flags beside it.
TEST(CliConditionsFile, FilesItCannotFullyReadAreRefused)
{
    Simulator sim;
    ASSERT_TRUE(sim.ready());
    CliRunner cli;
    const QString good = cli.workFile(u"good.json"_s);
    // A file the program itself saved is the base for every broken variant, so each case differs
    // from a good file by one thing.
    ASSERT_EQ(cli.run(kSearch + QStringList{u"--save-conditions"_s, good}).exitCode, 0);
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray valid = goodFile.readAll();
    const QJsonObject top = QJsonDocument::fromJson(valid).object();
    ASSERT_EQ(top.value(u"version"_s).toInt(), 1);
    // Copies top, then sets key at the top level or inside the named object, and returns the JSON
    // bytes. For example, with("areaFilter", true, "conditions") adds conditions.areaFilter and
    // leaves the rest as saved.
    const auto with = [&top](const QString &key, const QJsonValue &value, const QString &inside = QString()) {
        QJsonObject changed = top;
        if (inside.isEmpty()) {
            changed.insert(key, value);
        } else {
            QJsonObject object = changed.value(inside).toObject();
            object.insert(key, value);
            changed.insert(inside, object);
        }
        return QJsonDocument(changed).toJson();
    };
    QJsonObject unversioned = top;
    unversioned.remove(u"version"_s);

    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString reason;
    };
    // Each case pairs the bytes with the reason the error must name. "too large" is still valid
    // JSON with 1 MiB of trailing spaces, so only its size can refuse it.
    const Case cases[] = {
        {"newer version", with(u"version"_s, 2), u"新しい版（version 2）"_s},
        {"unknown field", with(u"schedule"_s, u"daily"_s), u"知らない項目 \"schedule\""_s},
        {"unknown condition", with(u"areaFilter"_s, true, u"conditions"_s), u"条件に知らない項目 \"areaFilter\""_s},
        {"no version", QJsonDocument(unversioned).toJson(), u"版（version）がありません"_s},
        {"not JSON", "version=1\n", u"JSON として読めません"_s},
        {"empty", "", u"ファイルが空です"_s},
        {"too large", valid + QByteArray(1024 * 1024, ' '), u"大きすぎます"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same path.
        const QString path = cli.workFile(u"bad.json"_s);
        ASSERT_TRUE(writeFile(path, c.bytes));
        // No search flags are given beside --conditions, so the file alone must cause exit 2, with
        // its path and the reason on stderr.
        const CliResult result = cli.run({u"--conditions"_s, path, u"--base-url"_s, sim.url()});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(path)) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains(c.reason)) << result.err.toStdString();
    }
    // No case reached the simulator: the file is refused before any request.
    EXPECT_TRUE(sim.requests().isEmpty());

    // The good file is accepted on its own, so here only the added --keyword can cause exit 2.
    const CliResult twice = cli.run({u"--conditions"_s, good, u"--keyword"_s, u"そば"_s});
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_TRUE(twice.err.contains(u"--conditions と --keyword は一緒に指定できません"_s)) << twice.err.toStdString();
}
