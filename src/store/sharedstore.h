#pragma once

#include "extract/recordsource.h"
#include "storeaddress.h"
#include "io/filewriteresult.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace narute {

struct ListingKeys;

// A written file's listings as the shared store records them: the keys of
// every listing, the run's start time and the file's name. The member is
// whoever sends it.
struct SharedRecording
{
    QString runStart;
    QString fileName;
    std::vector<quint64> hashes;
};

// Adds the keys the team's store records for one listing.
void appendSharedKeys(std::vector<quint64> &hashes, const RecData &record);

// The keys of records for one file; nothing when the records cannot be read
// (reason says why).
std::optional<SharedRecording> sharedRecordingOf(const RecordSource &records, const QString &runStart,
                                                 const QString &fileName, QString *reason);

// What a run asks of the team for each page, besides the team's exclusion
// entries, which every run that uses the store applies.
struct TeamScreening
{
    bool skipSaved = false;   // listings saved by anyone are left out
    int claimDays = 0;        // the run claims what it keeps for this many days; 0: no claims
    bool skipClaimed = false; // listings another member holds are left out
    QString runStart;         // the run's start time, as its history entry has it
};

// One listing of a page: its key hashes, and whether the run would keep it
// as far as the page alone tells (the fax and mail filters, the user's own
// store and files), so only those are claimed.
struct PageListing
{
    std::vector<quint64> hashes;
    bool claimable = false;
};

// The team's store of saved listings on a PostgreSQL server. A listing is
// saved when any of its keys (see ListingKeys) is: the keys are computed here,
// by our own normaliser, so the server's locale never matters. Every member
// records what their runs saved; the first to record a key keeps it, so two
// members saving one listing at once record it once and neither fails.
//
// The connection belongs to the thread that opened the store. Results name
// the server (host:port/database) in their path.
class SharedStore
{
public:
    SharedStore();
    ~SharedStore();
    SharedStore(const SharedStore &) = delete;
    SharedStore &operator=(const SharedStore &) = delete;

    // Connects, makes or upgrades the tables, and learns the member name.
    FileWriteResult open(const StoreAddress &address);
    bool isOpen() const { return !m_connection.isEmpty(); }
    // Who this user writes as: the database user the server sees.
    const QString &member() const { return m_member; }
    int schemaVersion() const { return m_schemaVersion; }
    // host:port/database of the last open.
    const QString &server() const { return m_server; }

    // Asks the server in one round trip which of the listings' keys are
    // saved, skipping keys asked before; contains then answers from memory.
    FileWriteResult lookUp(const std::vector<ListingKeys> &listings);
    bool contains(const ListingKeys &keys) const;
    // The first look-up that failed since the store was opened, if any:
    // the listings of that page were kept as if never saved.
    const std::optional<FileWriteResult> &lookUpFailure() const { return m_lookUpFailure; }

    // Asks in one statement, for one page: which keys are saved, which have
    // an active team exclusion entry, which another member holds; and,
    // with claimDays, claims the claimable listings nobody else holds. A
    // claim is taken where there is none, where it ran out, or where it is
    // already ours; a listing is ours only when every key of it is.
    FileWriteResult checkPage(const std::vector<PageListing> &listings, const TeamScreening &screening);
    bool teamExcluded(const ListingKeys &keys) const;
    bool heldByOther(const ListingKeys &keys) const;
    // Lets go of the claims this run took (a run that wrote no file).
    FileWriteResult releaseClaims(const QString &runStart);

    // Adds the businesses' keys (one list per business) as team exclusion
    // entries from fileName; keys with an active entry stay as they are.
    // *count: the businesses that gained an entry.
    FileWriteResult publishExclusions(const std::vector<std::vector<quint64>> &businesses, const QString &fileName,
                                  qint64 *count);
    // Withdraws the active entries of the businesses' keys. *count: the
    // businesses that lost an entry.
    FileWriteResult withdrawExclusions(const std::vector<std::vector<quint64>> &businesses, qint64 *count);

    // Records the listings of one written file under the run's start time
    // and the file's name, in one transaction; keys already there stay as
    // they were.
    FileWriteResult record(const RecordSource &records, const QString &runStart, const QString &fileName);
    // The same, with the keys gathered while the file was written.
    FileWriteResult record(const SharedRecording &recording);
    // Records every recording in one transaction: all of them or none.
    FileWriteResult recordAll(const std::vector<SharedRecording> &recordings);

    // After a failure: whether the server is out of reach (the connection
    // is gone), rather than refusing what was asked.
    bool connectionLost() const;

    // How many keys the team's store holds: counted exactly while the table
    // is small, the server's own estimate once it is large.
    struct KeyCount
    {
        qint64 keys = 0;
        bool estimated = false;
    };
    std::optional<KeyCount> keyCount() const;

private:
    FileWriteResult failure(const QString &reason) const { return FileWriteResult::failure(m_server, reason); }
    void close();
    // The first failure is kept for the user; the page's listings are kept.
    FileWriteResult lookUpFailed(const FileWriteResult &failed);

    QString m_connection;
    QString m_server;
    QString m_member;
    int m_schemaVersion = 0;
    QSet<quint64> m_asked;
    QSet<quint64> m_saved;
    QSet<quint64> m_excluded;
    QSet<quint64> m_others; // held by another member's unexpired claim
    std::optional<FileWriteResult> m_lookUpFailure;
};

} // namespace narute
