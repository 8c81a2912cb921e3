#pragma once

// The suites that run narute-cli against a team's shared store share one
// throw-away cluster per test program: a database "team" owned by the first
// member, whose first connection makes the tables, and a login role per
// member whose password is "<name>-pw".

#include "e2esupport.h"
#include "pgcluster.h"

#include <QString>
#include <QStringList>

#include <memory>

#include <gtest/gtest.h>

namespace narute::testing {

class TeamStoreTest : public ::testing::Test
{
protected:
    // Starts the cluster and makes the members' roles and the database; the
    // reason when that failed, empty otherwise.
    static QString createTeam(const QStringList &members)
    {
        s_cluster = std::make_unique<PgCluster>();
        if (!s_cluster->ready())
            return s_cluster->error();
        QString roles;
        for (const QString &name : members)
            roles += QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%1-pw';").arg(name);
        QString error = s_cluster->admin(roles);
        if (error.isEmpty())
            error = s_cluster->admin(QStringLiteral("CREATE DATABASE team OWNER %1").arg(members.value(0)));
        return error;
    }
    static void TearDownTestSuite() { s_cluster.reset(); }

    void SetUp() override
    {
        // Missing server programs or driver fail here: CI installs them
        // through scripts/setup.
        ASSERT_TRUE(s_cluster->ready()) << s_cluster->error().toStdString();
        ASSERT_TRUE(s_setupError.isEmpty()) << s_setupError.toStdString();
    }

    // The member's password through libpq's own PGPASSWORD.
    static void usePassword(e2e::CliRunner &cli, const QString &name)
    {
        cli.environment().insert(QStringLiteral("PGPASSWORD"), name + QStringLiteral("-pw"));
    }
    static QString url(const QString &user) { return s_cluster->url(user, QStringLiteral("team")); }

    static inline std::unique_ptr<PgCluster> s_cluster;
    static inline QString s_setupError;
};

} // namespace narute::testing
