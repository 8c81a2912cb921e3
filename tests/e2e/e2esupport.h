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

    // What a correct reader takes from every page of a target.
    static QJsonObject truth(const QString &target);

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
    QProcessEnvironment &environment() { return m_env; }

    CliResult run(const QStringList &arguments);
    // Starts the CLI without waiting, for tests that interrupt it.
    QProcess *start(const QStringList &arguments);

    // The CSV file's lines (code page 932 decoded, CR LF split); empty when
    // there is no file.
    QStringList csvLines() const;
    QByteArray csvBytes() const;
    // The history file's lines.
    QStringList historyLines() const;

private:
    QTemporaryDir m_data;
    QTemporaryDir m_work;
    QProcessEnvironment m_env;
    QProcess m_process;
};

// The CSV lines the program must write for a truth object with the default
// columns, as Set_Col_Data formats them.
QStringList expectedLines(const QJsonObject &truth, const QString &industryWord);

// The number of records on the list's first page, group members included.
int recordsOnFirstPage(const QJsonObject &truth);

} // namespace narute::e2e
