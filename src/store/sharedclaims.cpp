// The per-page question a run asks the team store, and the claims it takes.

#include "sharedstore.h"

#include "listingkeys.h"
#include "sharedsql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// One statement, so the claims are taken at page time by whoever comes
// first: the insert waits for a competing one and then finds its claim.
// Listings a screen keeps out are claimed by nobody.
const QString kPageSql = u"WITH page AS ("
    " SELECT k, i FROM unnest(CAST(? AS bigint[]), CAST(? AS integer[])) AS p(k, i)),"
    " saved AS (SELECT key_hash FROM narute_saved_keys WHERE key_hash IN (SELECT k FROM page)),"
    " excluded AS (SELECT key_hash FROM narute_team_exclusions"
    "  WHERE withdrawn_at IS NULL AND key_hash IN (SELECT k FROM page)),"
    " held AS (SELECT key_hash FROM narute_claims"
    "  WHERE key_hash IN (SELECT k FROM page) AND member <> current_user AND until > now()),"
    " blocked AS (SELECT i FROM page WHERE k IN (SELECT key_hash FROM excluded)"
    "  OR (CAST(? AS boolean) AND k IN (SELECT key_hash FROM saved))"
    "  OR k IN (SELECT key_hash FROM held)),"
    " claimed AS (INSERT INTO narute_claims AS c (key_hash, member, run_start, claimed_at, until)"
    "  SELECT DISTINCT k, current_user, CAST(? AS text), now(), now() + make_interval(days => CAST(? AS integer))"
    "  FROM page WHERE i = ANY(CAST(? AS integer[])) AND i NOT IN (SELECT i FROM blocked)"
    "  ON CONFLICT (key_hash) DO UPDATE SET"
    "   member = EXCLUDED.member,"
    "   run_start = CASE WHEN c.until <= now() THEN EXCLUDED.run_start ELSE c.run_start END,"
    "   claimed_at = CASE WHEN c.until <= now() THEN EXCLUDED.claimed_at ELSE c.claimed_at END,"
    "   until = CASE WHEN c.until <= now() THEN EXCLUDED.until ELSE greatest(c.until, EXCLUDED.until) END"
    "  WHERE c.until <= now() OR c.member = current_user"
    "  RETURNING key_hash)"
    " SELECT 0, key_hash FROM saved UNION ALL SELECT 1, key_hash FROM excluded"
    " UNION ALL SELECT 2, key_hash FROM held UNION ALL SELECT 3, key_hash FROM claimed"_s;

// Writes the values as a PostgreSQL array literal for a CAST(? AS integer[]) parameter: {0, 0, 1}
// becomes "{0,0,1}", and no values give "{}", an empty array that matches no page index.
QString intArray(const std::vector<int> &values)
{
    QStringList texts;
    for (int v : values)
        texts << QString::number(v);
    return u"{"_s + texts.join(u',') + u"}"_s;
}

// True when any of the listing's key hashes is in set; a listing with no keys is never in it.
bool anyIn(const ListingKeys &keys, const QSet<quint64> &set)
{
    for (quint64 h : keys.hashes())
        if (set.contains(h))
            return true;
    return false;
}

} // namespace

// Flattens the page into two parallel arrays with one entry per key, which the statement rejoins
// with unnest: listing 0 with keys a and b and listing 1 with key c give hashes {a,b,c} and owners
// {0,0,1}. The four tagged result sets then feed the caches that teamExcluded and heldByOther
// read.
FileWriteResult SharedStore::checkPage(const std::vector<PageListing> &listings, const TeamScreening &screening)
{
    std::vector<quint64> hashes;
    std::vector<int> owners;
    std::vector<int> claimable;
    for (size_t i = 0; i < listings.size(); ++i) {
        for (quint64 h : listings[i].hashes) {
            hashes.push_back(h);
            owners.push_back(int(i));
        }
        // Only a listing with at least one key can be claimed, and nothing is claimed when
        // claimDays is 0 or less; claimable may then be empty while the statement still screens
        // the page.
        if (screening.claimDays > 0 && listings[i].claimable && !listings[i].hashes.empty())
            claimable.push_back(int(i));
    }
    // A page whose listings have no keys asks the server nothing and succeeds.
    if (hashes.empty())
        return {};
    // Look-up failures go through lookUpFailed, so the first one is kept for the user.
    if (!isOpen())
        return lookUpFailed(failure(u"not open"_s));
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(kPageSql);
    // Bound in the order of the statement's placeholders: page keys, their listing indexes, the
    // skip-saved flag, run start, claim days, claimable indexes.
    query.addBindValue(bigintArray(hashes));
    query.addBindValue(intArray(owners));
    query.addBindValue(screening.skipSaved ? u"true"_s : u"false"_s);
    query.addBindValue(screening.runStart);
    query.addBindValue(screening.claimDays);
    query.addBindValue(intArray(claimable));
    if (!query.exec())
        return lookUpFailed(failure(sqlReason(query.lastError())));
    // The first column of each row says which of the statement's sets its key came from: 0 saved,
    // 1 excluded, 2 held by another member, 3 claimed by this run. Any other tag is ignored.
    QSet<quint64> saved, excluded, held, ours;
    QSet<quint64> *const sets[] = {&saved, &excluded, &held, &ours};
    while (query.next()) {
        const int set = query.value(0).toInt();
        if (set >= 0 && set < 4)
            sets[set]->insert(quint64(query.value(1).toLongLong()));
    }
    m_saved.unite(saved);
    m_excluded.unite(excluded);
    m_others.unite(held);
    // Keys noted as held on earlier pages that this run has now claimed leave the held-by-others
    // cache.
    m_others.subtract(ours);
    // A key the run meant to claim and did not get was taken by another
    // member's run in the meantime.
    for (int i : claimable) {
        // A listing the statement blocked was never inserted, so its missing keys say nothing
        // about a competing claim.
        bool blocked = false;
        for (quint64 h : listings[size_t(i)].hashes)
            blocked = blocked || excluded.contains(h) || held.contains(h) || (screening.skipSaved && saved.contains(h));
        if (blocked)
            continue;
        // A key of an unblocked claimable listing that the insert did not return lost out to a
        // claim another member committed first, so it counts as held. One such key makes
        // heldByOther true for the whole listing.
        for (quint64 h : listings[size_t(i)].hashes)
            if (!ours.contains(h))
                m_others.insert(h);
    }
    return {};
}

bool SharedStore::teamExcluded(const ListingKeys &keys) const
{
    // Answers from the keys that checkPage has gathered over the pages asked so far, without a
    // round trip.
    return anyIn(keys, m_excluded);
}

bool SharedStore::heldByOther(const ListingKeys &keys) const
{
    return anyIn(keys, m_others);
}

FileWriteResult SharedStore::releaseClaims(const QString &runStart)
{
    if (!isOpen())
        return failure(u"not open"_s);
    // Run out rather than deleted: the role needs no more than to update.
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // An expired claim counts as free for the next page's insert, which takes it over with a new
    // run start, claim time and end.
    query.prepare(u"UPDATE narute_claims SET until = now()"
                  " WHERE member = current_user AND run_start = ? AND until > now()"_s);
    query.addBindValue(runStart);
    if (!query.exec())
        return failure(sqlReason(query.lastError()));
    return {};
}

} // namespace narute
