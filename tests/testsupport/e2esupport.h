#pragma once

// Runs the built directory-sim and narute-cli as separate processes, the way
// a user or a script does.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace narute::e2e {

// A directory-sim on a free loopback port, stopped with the object.
class Simulator
{
public:
    explicit Simulator(const QStringList &switches = {});
    ~Simulator();

    bool ready() const { return !m_url.isEmpty(); }
    const QString &url() const { return m_url; }
    quint16 port() const;
    // Every request logged so far, oldest first.
    QList<QJsonObject> requests() const;

    // What a correct reader takes from every page of a target, with the
    // data switches given (such as --char-refs).
    static QJsonObject truth(const QString &target, const QStringList &switches = {});

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_url;
};

struct CliResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

// An isolated data folder and working folder for the CLI.
class CliRunner
{
public:
    CliRunner();

    QString dataFolder() const { return m_data.path(); }
    QString csvPath() const { return m_work.filePath(QStringLiteral("out.csv")); }
    // A file in the working folder.
    QString workFile(const QString &name) const { return m_work.filePath(name); }
    QProcessEnvironment &environment() { return m_env; }

    CliResult run(const QStringList &arguments);
    // Starts the CLI without waiting, for tests that interrupt it.
    QProcess *start(const QStringList &arguments);
    // Starts one more CLI with the same folders, for runs at the same time;
    // the runner keeps it.
    QProcess *startAnother(const QStringList &arguments);

    // A limit on the size of every file the CLI writes (RLIMIT_FSIZE), as
    // a disk that is full beyond it; a write past it fails with EFBIG.
    void limitFileSize(qint64 bytes) { m_fileSizeLimit = bytes; }

    // The CSV file's lines (linesOf); empty when there is no file.
    QStringList csvLines() const;
    QByteArray csvBytes() const;
    // The history file's lines.
    QStringList historyLines() const;

private:
    void prepare(QProcess &process) const;

    QTemporaryDir m_data;
    QTemporaryDir m_work;
    QProcessEnvironment m_env;
    QProcess m_process;
    std::vector<std::unique_ptr<QProcess>> m_others;
    qint64 m_fileSizeLimit = -1;
};

// The lines of code page 932 text, split at CR LF, without empty ones.
QStringList linesOf(const QByteArray &cp932Text);

// The one journal in the runner's data folder; empty when there is none or
// more than one.
QString journalOf(const CliRunner &cli);

// Polls the condition every few milliseconds until it holds (true) or ms
// have passed (false).
bool waitFor(const std::function<bool()> &condition, int ms = 60000);

// The CSV lines the program must write for a truth object with the default
// columns, as Set_Col_Data formats them.
QStringList expectedLines(const QJsonObject &truth, const QString &industryWord);

// The number of records on the list's first page, group members included.
int recordsOnFirstPage(const QJsonObject &truth);

} // namespace narute::e2e
