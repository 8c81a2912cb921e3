/*
 * Runs a private PostgreSQL server for tests. The constructor checks for the driver and server
 * programs, runs initdb into the temporary folder and starts the server, keeping the first failure
 * in m_error. Every server program goes through run(), and SQL goes through values() over the
 * folder's Unix socket as the superuser. m_started tells the destructor whether a server may still
 * be up.
 */
#include "pgcluster.h"

#include <QDir>
#include <QHostAddress>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QUuid>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace narute::testing {
namespace {

const QString kSuperuser = u"narute_admin"_s;

// The newest installed server's programs.
QString serverBinFolder()
{
    // Version folders sort numerically, highest first, so 16 is tried before 15 and 9; a name that
    // is not a number counts as 0 and goes last.
    QDir root(u"/usr/lib/postgresql"_s);
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &v : versions) {
        const QString bin = root.filePath(v + u"/bin"_s);
        if (QFileInfo::exists(bin + u"/initdb"_s) && QFileInfo::exists(bin + u"/pg_ctl"_s))
            return bin;
    }
    return {};
}

// Listening on port 0 gets an unused loopback port from the system; the probe closes on return,
// freeing the port for the server, and 0 comes back when listening fails.
quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

PgCluster::PgCluster()
{
    if (!QSqlDatabase::isDriverAvailable(u"QPSQL"_s)) {
        m_error = u"the Qt PostgreSQL driver (QPSQL) is missing: run scripts/setup (libqt6sql6-psql)"_s;
        return;
    }
    m_bin = serverBinFolder();
    if (m_bin.isEmpty()) {
        m_error = u"no PostgreSQL server under /usr/lib/postgresql: run scripts/setup (postgresql)"_s;
        return;
    }
    if (!m_dir.isValid()) {
        m_error = u"no temporary folder"_s;
        return;
    }
    // Under effective uid 0, run() starts every program through runuser, so nobody must own the
    // folder initdb writes into.
    m_asNobody = geteuid() == 0;
    if (m_asNobody) {
        const passwd *nobody = getpwnam("nobody");
        if (!nobody || chown(QFile::encodeName(m_dir.path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            m_error = u"cannot hand the cluster folder to the user nobody"_s;
            return;
        }
    }
    m_port = freePort();
    const QString data = m_dir.filePath(u"data"_s);
    // Local socket logins are trusted, so values() needs no password; TCP logins, as url() gives
    // them, need a SCRAM password.
    m_error = run(m_bin + u"/initdb"_s, {u"-D"_s, data, u"-U"_s, kSuperuser, u"-E"_s, u"UTF8"_s, u"--no-locale"_s,
                                         u"--auth-local=trust"_s, u"--auth-host=scram-sha-256"_s});
    if (!m_error.isEmpty())
        return;
    m_error = start();
}

QString PgCluster::start()
{
    // The socket goes into the temporary folder, which is the host name values() sets; fsync is
    // off because the data is thrown away.
    const QString options = u"-c listen_addresses=127.0.0.1 -c port=%1 -c unix_socket_directories=%2 -c fsync=off"_s
                                .arg(m_port)
                                .arg(m_dir.path());
    const QString failed = run(m_bin + u"/pg_ctl"_s, {u"-D"_s, m_dir.filePath(u"data"_s), u"-o"_s, options, u"-l"_s,
                                                      m_dir.filePath(u"server.log"_s), u"-w"_s, u"start"_s});
    // Once a start succeeds, m_started stays true until a stop succeeds; a failed restart leaves
    // it as it was.
    m_started = m_started || failed.isEmpty();
    return failed;
}

QString PgCluster::stop()
{
    const QString failed =
        run(m_bin + u"/pg_ctl"_s, {u"-D"_s, m_dir.filePath(u"data"_s), u"-m"_s, u"fast"_s, u"-w"_s, u"stop"_s});
    // m_started stays true only when the stop failed, so the destructor still tries to shut the
    // server down.
    m_started = m_started && !failed.isEmpty();
    return failed;
}

PgCluster::~PgCluster()
{
    if (m_started)
        run(m_bin + u"/pg_ctl"_s, {u"-D"_s, m_dir.filePath(u"data"_s), u"-m"_s, u"immediate"_s, u"-w"_s, u"stop"_s});
}

QString PgCluster::run(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (m_asNobody)
        process.start(u"runuser"_s, QStringList{u"-u"_s, u"nobody"_s, u"--"_s, program} + arguments);
    else
        process.start(program, arguments);
    // A program that runs over two minutes, crashes or exits nonzero yields its name and merged
    // output, as in "initdb failed: ...".
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QFileInfo(program).fileName() + u" failed: "_s + QString::fromLocal8Bit(process.readAll());
    return {};
}

QString PgCluster::admin(const QString &sql, const QString &database) const
{
    QString reason;
    values(sql, database, &reason);
    return reason;
}

QStringList PgCluster::values(const QString &sql, const QString &database, QString *error) const
{
    // A connection name of its own per call keeps calls from reusing or removing each other's
    // connections.
    const QString name = u"pgcluster-"_s + QUuid::createUuid().toString();
    QString reason;
    QStringList found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, name);
        // A host that is a folder path makes libpq use the Unix socket in that folder rather than
        // TCP.
        db.setHostName(m_dir.path());
        db.setPort(m_port);
        db.setDatabaseName(database);
        db.setUserName(kSuperuser);
        if (!db.open()) {
            reason = db.lastError().text();
        } else {
            QSqlQuery query(db);
            if (!query.exec(sql))
                reason = query.lastError().text();
            while (query.isSelect() && query.next())
                found << query.value(0).toString();
        }
    }
    // The block above has ended, so no QSqlDatabase or query still holds the connection when it is
    // removed.
    QSqlDatabase::removeDatabase(name);
    if (error)
        *error = reason;
    return found;
}

QString PgCluster::url(const QString &user, const QString &database) const
{
    return u"postgresql://%1@127.0.0.1:%2/%3"_s.arg(user).arg(m_port).arg(database);
}

} // namespace narute::testing
