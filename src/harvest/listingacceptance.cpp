/*
 * Turns a page entry into a stored record and decides whether it is kept. The fax and mail filters
 * come first, then the saved, exclusion and shared-store screens on the built record, then the
 * duplicate rule, and each drop is counted in m_leftOut. Restored duplicate keys are built on a
 * worker thread, and settledKeys takes over the worker's result on first use, so every use of the
 * keys goes through it.
 */
#include "listingacceptance.h"

#include "extract/fieldcleanup.h"
#include "extract/linetype.h"
#include "extract/pagecontent.h"
#include "store/duplicatekeyfold.h"
#include "store/exclusionlist.h"
#include "store/listingkeys.h"
#include "store/savedlistingstore.h"
#include "store/sharedstore.h"

#include <QStringBuilder>

namespace narute {
namespace {

bool isFaxLine(const QString &lineType)
{
    return lineType == kLineTypePhoneAndFax || lineType == kLineTypeFaxOnly;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The value as stored: without CR, LF and surrounding blanks when the layout
// asks for it. Most values have none of them and are kept as they are.
QString stored(const QString &value, bool cleaned)
{
    if (!cleaned || value.isEmpty())
        return value;
    // Example: " Taro\n" with cleaned set has a line break and a leading blank, so it goes through
    // DltCRLF and trimBlanks; "Taro" is returned as it is.
    if (!value.contains(u'\r') && !value.contains(u'\n') && !isBlank(value.front()) && !isBlank(value.back()))
        return value;
    return trimBlanks(DltCRLF(value));
}

QString streetOf(const ListingValues &values, const QueryValues &query)
{
    QString street = values.address;
    // Every occurrence of prefecture followed by city is removed. With prefecture P and city C,
    // the address "PC1-2" leaves "1-2", and an address that does not hold "PC" is kept whole.
    street.remove(query.prefecture % query.city, Qt::CaseSensitive);
    return street;
}

RecData recordOf(const ListingValues &values, const QueryValues &query, const QString &street, bool cleaned)
{
    const bool fax = isFaxLine(values.lineType);
    RecData record;
    record[FieldName] = stored(values.name, cleaned);
    record[FieldLineType] = values.lineType;
    // A fax line's number goes into the fax field and any other into the phone field, so only one
    // of the two is set.
    record[fax ? FieldFax : FieldPhone] = stored(values.number, cleaned);
    record[FieldPostal] = stored(values.postalCode, cleaned);
    record[FieldPrefecture] = stored(query.prefecture, cleaned);
    record[FieldCity] = stored(query.city, cleaned);
    record[FieldStreet] = stored(street, cleaned);
    record[FieldUrl] = stored(values.url, cleaned);
    record[FieldMail] = stored(values.mail, cleaned);
    record[FieldMemo] = stored(values.memo, cleaned);
    record[FieldIndustry] = query.industry;
    return record;
}

} // namespace

std::optional<RecData> ListingAcceptance::Add_Listing(const ListingValues &values, const QueryValues &query,
                                                      bool cleaned)
{
    // An entry with no values is dropped without being counted anywhere.
    if (values.allEmpty())
        return std::nullopt;
    if (filteredOut(values)) {
        ++m_leftOut.filtered;
        return std::nullopt;
    }

    const QString street = streetOf(values, query);
    const RecData record = recordOf(values, query, street, cleaned);

    if (screenedOut(record))
        return std::nullopt;

    // The duplicate rule runs last, so a key is only remembered for an entry that every filter and
    // screen kept.
    if (!passesDuplicateRule(values, query, street)) {
        ++m_leftOut.duplicates;
        return std::nullopt;
    }
    return record;
}

bool ListingAcceptance::filteredOut(const ListingValues &values) const
{
    return (m_rules.faxOnly && !isFaxLine(values.lineType)) || (m_rules.mailOnly && trimBlanks(values.mail).isEmpty());
}

bool ListingAcceptance::passesDuplicateRule(const ListingValues &values, const QueryValues &query,
                                            const QString &street)
{
    switch (m_rules.duplicateRule) {
    case DuplicateRule::None:
        return true;
    case DuplicateRule::SamePhoneNameAddress:
        return insertKey({values.name, values.number, query.prefecture, query.city, street}, values, query, street);
    case DuplicateRule::SameNameAddress:
        // Without the fax filter this rule keeps main numbers and entries
        // without a line type only.
        if (!m_rules.faxOnly && !values.lineType.isEmpty() && values.lineType != kLineTypeMain)
            return false;
        return insertKey({values.name, query.prefecture, query.city, street}, values, query, street);
    }
    return true;
}

bool ListingAcceptance::insertKey(std::initializer_list<QStringView> parts, const ListingValues &values,
                                  const QueryValues &query, const QString &street)
{
    DuplicateKeys &kept = settledKeys();
    bool added = false;
    if (!m_rules.normalisedDuplicates) {
        added = kept.insert(parts);
    } else {
        // With normalising on, one folded string stands in for all the parts as the key.
        const QString folded = foldedDuplicateKey(m_rules.duplicateRule, values.name, values.number,
                                                  query.prefecture, query.city, street);
        added = kept.insert({folded});
    }
    m_keysAdded += added ? 1 : 0;
    return added;
}

const DuplicateKeys &ListingAcceptance::keys() const
{
    return settledKeys();
}

DuplicateKeys &ListingAcceptance::settledKeys() const
{
    // get() may be called once, after which valid() is false, so later calls return m_keys
    // directly; the first call blocks until the worker is done.
    if (m_restoring.valid())
        m_keys = m_restoring.get();
    return m_keys;
}

void ListingAcceptance::restoreKeys(JournalKeys keys)
{
    // The current keys are moved into the worker, which adds the restored ones to them. m_keys is
    // then emptied and holds the full set again only once settledKeys takes the result; a restore
    // started while one is still running first waits for it.
    m_restoring = std::async(std::launch::async, [keys = std::move(keys), kept = std::move(settledKeys())]() mutable {
        keys.forEach([&kept](const QString &key) { kept.insert({key}); });
        return std::move(kept);
    });
    m_keys = DuplicateKeys();
}

void ListingAcceptance::preparePage(const QList<PageEntry> &entries, const QueryValues &query, bool cleaned)
{
    if (!m_screens.shared)
        return;
    std::vector<PageListing> listings;
    for (const PageEntry &entry : entries) {
        if (entry.isGroup() || entry.values.allEmpty())
            continue;
        const ListingKeys keys = keysOf(recordOf(entry.values, query, streetOf(entry.values, query), cleaned));
        // The flag is true only when the entry passes the fax and mail filters and neither the
        // saved store nor the exclusion list matches it.
        listings.push_back(PageListing{keys.hashes(), !filteredOut(entry.values) && !screenedLocally(keys)});
    }
    // A store that stops answering finds nothing: the listings are kept.
    m_screens.shared->checkPage(listings, m_screens.team);
}

bool ListingAcceptance::screenedLocally(const ListingKeys &keys) const
{
    return (m_screens.saved && m_screens.saved->contains(keys))
        || (m_screens.exclusions && m_screens.exclusions->match(keys));
}

bool ListingAcceptance::screenedOut(const RecData &record)
{
    if (!m_screens.saved && !m_screens.shared && !m_screens.exclusions)
        return false;
    const ListingKeys keys = keysOf(record);
    const SharedStore *shared = m_screens.shared;
    // A listing that several screens match is counted once, under the first match in this order:
    // saved, excluded, team-excluded, claimed.
    if ((m_screens.saved && m_screens.saved->contains(keys))
        || (shared && m_screens.team.skipSaved && shared->contains(keys))) {
        ++m_leftOut.saved;
        return true;
    }
    if (m_screens.exclusions && m_screens.exclusions->match(keys)) {
        ++m_leftOut.excluded;
        return true;
    }
    if (shared && shared->teamExcluded(keys)) {
        ++m_leftOut.teamExcluded;
        return true;
    }
    if (shared && m_screens.team.skipClaimed && shared->heldByOther(keys)) {
        ++m_leftOut.claimed;
        return true;
    }
    return false;
}

} // namespace narute
