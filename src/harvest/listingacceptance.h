#pragma once

#include "duplicatekeys.h"

#include "base/duplicaterule.h"
#include "extract/listingrecord.h"
#include "journal/journalkeys.h"
#include "store/sharedstore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <future>
#include <optional>

namespace narute {

class ExclusionList;
class SavedListingStore;
struct PageEntry;

// The fields of a record that come from the query being run, not from the
// page.
struct QueryValues
{
    QString prefecture;
    QString city;
    QString industry;  // the search word in an industry search, else empty
};

// The user's output filters and duplicate rule.
struct AcceptanceRules
{
    bool faxOnly = false;   // Faxがある場合のみ出力
    bool mailOnly = false;  // メールがある場合のみ出力
    DuplicateRule duplicateRule = DuplicateRule::None;
    // The duplicate rule compares keys folded through spelling variants.
    bool normalisedDuplicates = false;
};

// What keeps listings out before the duplicate rule: the store of listings
// saved before (when the user skips them), the customer files and the
// team's shared store. Any may be missing. All must outlive the acceptance
// step.
struct ListingScreens
{
    const SavedListingStore *saved = nullptr;
    const ExclusionList *exclusions = nullptr;
    // The team's shared store, asked once per page (see preparePage): its
    // exclusion entries always apply, the rest as team says.
    SharedStore *shared = nullptr;
    TeamScreening team;
};

// How many listings the filters, the screens and the duplicate rule kept
// out so far.
struct LeftOutCounts
{
    qint64 saved = 0;
    qint64 excluded = 0;
    qint64 filtered = 0;   // the fax and mail filters
    qint64 duplicates = 0; // the duplicate rule
    qint64 claimed = 0;      // held by another member of the team
    qint64 teamExcluded = 0; // the team's exclusion entries
};

// The acceptance step every entry of a run goes through. It remembers the
// duplicate keys of the records it kept, across every page of the run.
class ListingAcceptance
{
public:
    explicit ListingAcceptance(AcceptanceRules rules) : m_rules(rules) {}

    void setScreens(ListingScreens screens) { m_screens = screens; }

    // Asks the shared store about a page's listings in one round trip, and
    // takes the run's claims, before Add_Listing takes them one by one.
    void preparePage(const QList<PageEntry> &entries, const QueryValues &query, bool cleaned);

    // The fax and mail filters, the screens, the duplicate rule: the record
    // of an entry, or nullopt when the entry is dropped. `cleaned` strips
    // line breaks and surrounding blanks from the stored fields (layouts B
    // and C); the duplicate key always uses the values as cut.
    std::optional<RecData> Add_Listing(const ListingValues &values, const QueryValues &query, bool cleaned);

    // The keys of the records kept so far, after those put back.
    const DuplicateKeys &keys() const;
    // Keys put back from an earlier part of the run, so the duplicate rule
    // holds across a break. They are put back on a worker while the run
    // goes on to its first request; the first use of the keys waits for them.
    void restoreKeys(JournalKeys keys);
    // How many keys the records kept in this part of the run added.
    qsizetype keysAdded() const { return m_keysAdded; }

    const LeftOutCounts &leftOut() const { return m_leftOut; }

private:
    // The duplicate rule keeps the entry; remembers its key.
    bool passesDuplicateRule(const ListingValues &values, const QueryValues &query, const QString &street);
    // The rule's key is new; remembers it.
    bool insertKey(std::initializer_list<QStringView> parts, const ListingValues &values, const QueryValues &query,
                   const QString &street);
    // The keys, once the worker putting keys back is done.
    DuplicateKeys &settledKeys() const;
    // A screen keeps the record out; counts it.
    bool screenedOut(const RecData &record);
    bool filteredOut(const ListingValues &values) const;
    // The user's own store or files keep the listing out.
    bool screenedLocally(const ListingKeys &keys) const;

    AcceptanceRules m_rules;
    ListingScreens m_screens;
    LeftOutCounts m_leftOut;
    // Taken over from the worker that put keys back, on first use.
    mutable DuplicateKeys m_keys;
    mutable std::future<DuplicateKeys> m_restoring;
    qsizetype m_keysAdded = 0;
};

} // namespace narute
