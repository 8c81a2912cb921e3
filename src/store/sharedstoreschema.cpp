#include "sharedstoreschema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <array>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Any fixed number the team's programs agree on.
constexpr qint64 kMigrationLock = 0x6e6172757465;

// Migration n brings the schema from version n - 1 to n. A key is the
// 64-bit keyHash of one normalised key of a saved listing (stored as its bit
// pattern in a signed bigint); the first member to save it keeps it.
const std::array<QStringList, kSharedSchemaVersion> kMigrations{{
    {u"CREATE TABLE narute_saved_keys ("
     " key_hash bigint PRIMARY KEY,"
     " member text NOT NULL,"
     " run_start text NOT NULL,"
     " file_name text NOT NULL,"
     " saved_at timestamptz NOT NULL DEFAULT now())"_s},
    // The team's do-not-contact and existing-customer entries are only ever
    // added or withdrawn, never deleted: who did it and when stays. A key
    // has at most one active entry. A claim holds a key for its member until
    // it runs out; the first claim wins.
    {u"CREATE TABLE narute_team_exclusions ("
     " entry_id bigserial PRIMARY KEY,"
     " key_hash bigint NOT NULL,"
     " source_file text NOT NULL,"
     " added_by text NOT NULL,"
     " added_at timestamptz NOT NULL DEFAULT now(),"
     " withdrawn_by text,"
     " withdrawn_at timestamptz)"_s,
     u"CREATE UNIQUE INDEX narute_team_exclusions_active ON narute_team_exclusions (key_hash)"
     " WHERE withdrawn_at IS NULL"_s,
     u"CREATE TABLE narute_claims ("
     " key_hash bigint PRIMARY KEY,"
     " member text NOT NULL,"
     " run_start text NOT NULL,"
     " claimed_at timestamptz NOT NULL DEFAULT now(),"
     " until timestamptz NOT NULL)"_s,
     // Members who could record saved listings keep working after the
     // upgrade: they get the same use of the new tables.
     u"DO $$ DECLARE who text; BEGIN"
     " FOR who IN SELECT DISTINCT a.grantee::regrole::text FROM pg_class c, aclexplode(c.relacl) a"
     "  WHERE c.oid = 'narute_saved_keys'::regclass AND a.privilege_type = 'INSERT'"
     "  AND a.grantee <> 0 AND a.grantee <> c.relowner LOOP"
     "  EXECUTE format('GRANT SELECT, INSERT, UPDATE ON narute_team_exclusions, narute_claims TO %s', who);"
     "  EXECUTE format('GRANT USAGE ON SEQUENCE narute_team_exclusions_entry_id_seq TO %s', who);"
     " END LOOP; END $$"_s},
}};

// The recorded version, 0 when there is no version table yet.
std::optional<int> readVersion(QSqlDatabase &db, QString *error)
{
    QSqlQuery query(db);
    if (!query.exec(u"SELECT to_regclass('narute_schema_version') IS NOT NULL"_s) || !query.next()) {
        *error = query.lastError().text();
        return std::nullopt;
    }
    if (!query.value(0).toBool())
        return 0;
    if (!query.exec(u"SELECT coalesce(max(version), 0) FROM narute_schema_version"_s) || !query.next()) {
        *error = query.lastError().text();
        return std::nullopt;
    }
    return query.value(0).toInt();
}

bool exec(QSqlDatabase &db, const QString &sql, QString *error)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    *error = query.lastError().text();
    return false;
}

SchemaOutcome migrate(QSqlDatabase &db)
{
    QString error;
    if (!exec(db, u"SELECT pg_advisory_xact_lock(%1)"_s.arg(kMigrationLock), &error) ||
        !exec(db, u"CREATE TABLE IF NOT EXISTS narute_schema_version (version integer NOT NULL)"_s, &error))
        return {0, error};
    // Another program may have migrated while this one waited for the lock.
    const std::optional<int> found = readVersion(db, &error);
    if (!found)
        return {0, error};
    for (int v = *found; v < kSharedSchemaVersion; ++v)
        for (const QString &sql : kMigrations[v])
            if (!exec(db, sql, &error))
                return {0, error};
    QSqlQuery query(db);
    query.prepare(u"INSERT INTO narute_schema_version (version) VALUES (?)"_s);
    query.addBindValue(kSharedSchemaVersion);
    if (*found < kSharedSchemaVersion &&
        (!exec(db, u"DELETE FROM narute_schema_version"_s, &error) || !query.exec()))
        return {0, error.isEmpty() ? query.lastError().text() : error};
    return {std::max(*found, kSharedSchemaVersion), {}};
}

} // namespace

SchemaOutcome ensureSharedSchema(QSqlDatabase &db)
{
    QString error;
    const std::optional<int> found = readVersion(db, &error);
    if (!found)
        return {0, error};
    if (*found > kSharedSchemaVersion)
        return {*found, u"共有ストアの形式 (版 %1) はこのプログラムより新しいものです。プログラムを更新してください。"_s.arg(*found)};
    if (*found == kSharedSchemaVersion)
        return {*found, {}};
    if (!db.transaction())
        return {0, db.lastError().text()};
    SchemaOutcome outcome = migrate(db);
    if (!outcome.error.isEmpty() || outcome.version > kSharedSchemaVersion) {
        db.rollback();
        if (outcome.error.isEmpty())
            outcome.error = u"共有ストアの形式 (版 %1) はこのプログラムより新しいものです。"_s.arg(outcome.version);
        return outcome;
    }
    if (!db.commit())
        return {0, db.lastError().text()};
    return outcome;
}

} // namespace narute
