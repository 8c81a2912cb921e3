#pragma once

#include "duplicatekeys.h"

#include "base/duplicaterule.h"
#include "extract/listingrecord.h"

#include <QString>

#include <optional>

namespace narute {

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
};

// The acceptance step every entry of a run goes through. It remembers the
// duplicate keys of the records it kept, across every page of the run.
class ListingAcceptance
{
public:
    explicit ListingAcceptance(AcceptanceRules rules) : m_rules(rules) {}

    // The fax and mail filters, the record, the duplicate rule: the record
    // of an entry, or nullopt when the entry is dropped. `cleaned` strips
    // line breaks and surrounding blanks from the stored fields (layouts B
    // and C); the duplicate key always uses the values as cut.
    std::optional<RecData> Add_Listing(const ListingValues &values, const QueryValues &query, bool cleaned);

    // The keys of the records kept so far, and one put back from an earlier
    // part of the run, so the duplicate rule holds across a break.
    const DuplicateKeys &keys() const { return m_keys; }
    void restoreKey(QStringView key) { m_keys.insert({key}); }

private:
    AcceptanceRules m_rules;
    DuplicateKeys m_keys;
};

} // namespace narute
