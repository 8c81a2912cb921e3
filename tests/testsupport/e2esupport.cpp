/*
 * Starts directory-sim with port 0 and a request log in its own temporary folder, then reads its
 * output until the listening line gives the URL. CliRunner launches narute-cli with a prepared
 * environment, separate data and working folders and an optional file size limit, and reads back
 * the CSV and history it wrote. The free functions turn the simulator's truth JSON into the CSV
 * lines the CLI should write, so tests can compare the two.
 */
#include "e2esupport.h"

#include "extract/listingrecord.h"
#include "io/cp932.h"
#include "output/recordline.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QUrl>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace narute::e2e {
namespace {

// Used both for a process to start and for each wait on its output.
constexpr int kStartTimeoutMs = 20000;
constexpr int kRunTimeoutMs = 120000;

// Prefecture and municipality come from the truth object's top level, the industry word from the
// caller, and everything else from the entry. The line is formatted with the default ColumnSet,
// and chopped(2) drops its line end so it equals a line from linesOf.
QString recordLine(const QJsonObject &e, const QJsonObject &truth, const QString &industryWord)
{
    RecData r;
    r[FieldName] = e[u"name"].toString();
    r[FieldLineType] = e[u"lineType"].toString();
    r[FieldPhone] = e[u"phone"].toString();
    r[FieldFax] = e[u"fax"].toString();
    r[FieldPostal] = e[u"postalCode"].toString();
    r[FieldPrefecture] = truth[u"prefecture"].toString();
    r[FieldCity] = truth[u"municipality"].toString();
    r[FieldStreet] = e[u"street"].toString();
    r[FieldUrl] = e[u"url"].toString();
    r[FieldMail] = e[u"mail"].toString();
    r[FieldMemo] = e[u"memo"].toString();
    r[FieldIndustry] = industryWord;
    return Set_Col_Data(ColumnSet(), r).value_or(QString()).chopped(2);
}

// A group is expanded into its members. onlyPage > 0 filters the top-level entries by page, but
// the members are not filtered again (0 is passed on). Example: with onlyPage 1, a page-1 group of
// 3 members adds 3 lines.
void appendEntries(const QJsonArray &entries, const QJsonObject &truth, const QString &industryWord,
                   QStringList &lines, int onlyPage)
{
    for (const QJsonValue &value : entries) {
        const QJsonObject e = value.toObject();
        if (onlyPage > 0 && e[u"page"].toInt() != onlyPage)
            continue;
        if (e.contains(u"group"))
            appendEntries(e[u"group"].toObject()[u"entries"].toArray(), truth, industryWord, lines, 0);
        else
            lines << recordLine(e, truth, industryWord);
    }
}

} // namespace

Simulator::Simulator(const QStringList &switches)
{
    // The log lives in m_dir, which is removed with the object; requests() reads the same file.
    const QString log = m_dir.filePath(u"requests.jsonl"_s);
    m_process.setProgram(QStringLiteral(NARUTE_SIM_PATH));
    m_process.setArguments(QStringList{u"--port"_s, u"0"_s, u"--log"_s, log} + switches);
    m_process.start();
    if (!m_process.waitForStarted(kStartTimeoutMs))
        return;
    while (m_process.waitForReadyRead(kStartTimeoutMs)) {
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        const qsizetype at = line.indexOf(u"http://"_s);
        if (line.startsWith(u"directory-sim listening on"_s) && at >= 0) {
            m_url = line.mid(at);
            return;
        }
    }
}

Simulator::~Simulator()
{
    // terminate() asks the simulator to stop, and kill() follows if it has not ended within 5
    // seconds.
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
}

quint16 Simulator::port() const
{
    // An empty URL has no port, so the result means something only when ready().
    return quint16(QUrl(m_url).port());
}

QList<QJsonObject> Simulator::requests() const
{
    QList<QJsonObject> list;
    QFile file(m_dir.filePath(u"requests.jsonl"_s));
    if (!file.open(QIODevice::ReadOnly))
        return list;
    // One JSON object per non-blank line; a line that does not parse gives an empty object.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            list << QJsonDocument::fromJson(line).object();
    }
    return list;
}

QJsonObject Simulator::truth(const QString &target, const QStringList &switches)
{
    QProcess dump;
    dump.start(QStringLiteral(NARUTE_SIM_PATH), switches + QStringList{u"--dump"_s, target});
    // The wait's result is not checked: output that is missing or cut short fails to parse and
    // gives an empty object.
    dump.waitForFinished(kStartTimeoutMs);
    return QJsonDocument::fromJson(dump.readAllStandardOutput()).object();
}

CliRunner::CliRunner() : m_env(QProcessEnvironment::systemEnvironment())
{
    // Gives the CLI its own temporary data folder and a pause scale of 0, and removes these
    // variables so values from the test host's environment do not reach the CLI.
    m_env.insert(u"NARUTE_DATA_DIR"_s, m_data.path());
    m_env.insert(u"NARUTE_PAUSE_SCALE"_s, u"0"_s);
    m_env.remove(u"NARUTE_DIRECTORY_URL"_s);
    m_env.remove(u"NARUTE_STORE"_s);
    m_env.remove(u"http_proxy"_s);
    m_env.remove(u"HTTP_PROXY"_s);
}

void CliRunner::prepare(QProcess &process) const
{
    process.setWorkingDirectory(m_work.path());
    process.setProcessEnvironment(m_env);
    // The default of -1 means no limit.
    if (m_fileSizeLimit >= 0) {
        const auto limit = rlim_t(m_fileSizeLimit);
        // The modifier runs in the child between fork and exec, so only the CLI gets the limit.
        // Only the soft limit is lowered; the hard limit stays as getrlimit read it.
        process.setChildProcessModifier([limit] {
            // Ignored, the signal makes the write fail with EFBIG instead of
            // ending the program.
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit r{};
            ::getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = limit;
            ::setrlimit(RLIMIT_FSIZE, &r);
        });
    }
}

QProcess *CliRunner::start(const QStringList &arguments)
{
    // start() always reuses m_process, while startAnother() gives each call a new QProcess that
    // lives until the runner is destroyed.
    prepare(m_process);
    m_process.start(QStringLiteral(NARUTE_CLI_PATH), arguments);
    m_process.waitForStarted(kStartTimeoutMs);
    return &m_process;
}

QProcess *CliRunner::startAnother(const QStringList &arguments)
{
    auto &process = m_others.emplace_back(std::make_unique<QProcess>());
    prepare(*process);
    process->start(QStringLiteral(NARUTE_CLI_PATH), arguments);
    process->waitForStarted(kStartTimeoutMs);
    return process.get();
}

CliResult CliRunner::run(const QStringList &arguments)
{
    start(arguments);
    m_process.waitForFinished(kRunTimeoutMs);
    CliResult result;
    // A crash or kill gives -1, the same value as the default.
    result.exitCode = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    result.out = QString::fromUtf8(m_process.readAllStandardOutput());
    result.err = QString::fromUtf8(m_process.readAllStandardError());
    return result;
}

QByteArray CliRunner::csvBytes() const
{
    QFile file(csvPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList CliRunner::csvLines() const
{
    return linesOf(csvBytes());
}

QStringList CliRunner::historyLines() const
{
    QFile file(QDir(m_data.path()).filePath(u"RBX_REKI.Rek"_s));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return linesOf(file.readAll());
}

QStringList linesOf(const QByteArray &cp932Text)
{
    // SkipEmptyParts also drops the empty piece after the final CR LF.
    return cp932::decode(cp932Text).split(u"\r\n"_s, Qt::SkipEmptyParts);
}

QString journalOf(const CliRunner &cli)
{
    const QDir folder(QDir(cli.dataFolder()).filePath(u"journal"_s));
    const QStringList names = folder.entryList({u"*.jsonl"_s}, QDir::Files);
    // Empty both when there is no journal and when there are several.
    return names.size() == 1 ? folder.filePath(names[0]) : QString();
}

// The condition is checked before the deadline, so with ms 0 it is still tested once; between
// checks the thread sleeps 5 ms.
bool waitFor(const std::function<bool()> &condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

QStringList expectedLines(const QJsonObject &truth, const QString &industryWord)
{
    QStringList lines;
    appendEntries(truth[u"entries"].toArray(), truth, industryWord, lines, 0);
    return lines;
}

int recordsOnFirstPage(const QJsonObject &truth)
{
    QStringList lines;
    // The industry word is left empty because only the count is used.
    appendEntries(truth[u"entries"].toArray(), truth, QString(), lines, 1);
    return int(lines.size());
}

} // namespace narute::e2e
