#pragma once

// A throw-away PostgreSQL cluster for the tests of the shared store: initdb
// into a temporary folder, a free port on 127.0.0.1, stopped and removed
// with the object. PostgreSQL refuses to run as root, so under root the
// server runs as the unprivileged user "nobody".

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace narute::testing {

class PgCluster
{
public:
    // Starts the cluster; error() says why when it could not.
    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster &) = delete;
    PgCluster &operator=(const PgCluster &) = delete;

    bool ready() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    quint16 port() const { return m_port; }

    // Runs SQL as the cluster's superuser, over its local socket; the
    // server's reason on failure, empty on success.
    QString admin(const QString &sql, const QString &database = QStringLiteral("postgres")) const;
    // The first column of every row a query returns, as the superuser;
    // error, when given, gets the server's reason.
    QStringList values(const QString &sql, const QString &database, QString *error = nullptr) const;

    // Stops the server (fast shutdown: connections are cut) and starts it
    // again on the same data folder and port, for outages; the server's
    // reason on failure, empty on success.
    QString stop();
    QString start();

    // A postgresql:// address of database for user over TCP.
    QString url(const QString &user, const QString &database) const;

private:
    QString run(const QString &program, const QStringList &arguments) const;

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_error;
    quint16 m_port = 0;
    bool m_started = false;
    bool m_asNobody = false;
};

} // namespace narute::testing
