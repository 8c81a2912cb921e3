/*
 * Turns an AreaCoverage record into a JSON object and back. Both directions walk two tables of key
 * and pointer-to-member pairs, so a new counter needs one table entry that both functions then
 * use. The team counters are written only when coverage.team is set, and on reading, their
 * presence sets team. Reading rejects the whole record when a required field has the wrong type or
 * any counter is missing, negative or fractional.
 */
#include "coveragejson.h"

#include <array>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Pairs a JSON key with the qint32 member it holds; coverage.*member reaches that field of a given
// record.
struct CountField
{
    QStringView key;
    qint32 AreaCoverage::*member;
};

// Some keys differ from the member names ("read" holds listingsRead), so renaming either side
// changes the stored format.
constexpr std::array<CountField, 9> kCounts{{
    {u"announced", &AreaCoverage::announced},
    {u"pagesRead", &AreaCoverage::pagesRead},
    {u"pagesFailed", &AreaCoverage::pagesFailed},
    {u"read", &AreaCoverage::listingsRead},
    {u"filtered", &AreaCoverage::filtered},
    {u"duplicates", &AreaCoverage::duplicates},
    {u"saved", &AreaCoverage::saved},
    {u"excluded", &AreaCoverage::excluded},
    {u"kept", &AreaCoverage::kept},
}};

// Only records read with the team's shared store have these; their
// presence says so.
constexpr std::array<CountField, 2> kTeamCounts{{
    {u"claimed", &AreaCoverage::claimed},
    {u"teamExcluded", &AreaCoverage::teamExcluded},
}};

} // namespace

QJsonObject coverageToJson(const AreaCoverage &coverage)
{
    QJsonObject object{{u"city"_s, coverage.city}, {u"outcome"_s, coverageOutcomeText(coverage.outcome)}};
    // Empty category and note are left out, and reading turns an absent one back into an empty
    // string, so both round-trip.
    if (!coverage.category.isEmpty())
        object.insert(u"category"_s, coverage.category);
    if (!coverage.note.isEmpty())
        object.insert(u"note"_s, coverage.note);
    for (const CountField &field : kCounts)
        object.insert(field.key.toString(), coverage.*field.member);
    if (coverage.team)
        for (const CountField &field : kTeamCounts)
            object.insert(field.key.toString(), coverage.*field.member);
    return object;
}

std::optional<AreaCoverage> coverageOf(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue category = object.value(u"category"_s);
    const QJsonValue note = object.value(u"note"_s);
    // city and outcome must be strings; category and note may be absent, but not of another type.
    if (!object.value(u"city"_s).isString() || !object.value(u"outcome"_s).isString()
        || !(category.isUndefined() || category.isString()) || !(note.isUndefined() || note.isString()))
        return std::nullopt;
    AreaCoverage coverage;
    coverage.city = object.value(u"city"_s).toString();
    coverage.category = category.toString();
    coverage.note = note.toString();
    // Any string is accepted here; its meaning is left to coverageOutcomeFromText.
    coverage.outcome = coverageOutcomeFromText(object.value(u"outcome"_s).toString());
    for (const CountField &field : kCounts) {
        const QJsonValue count = object.value(field.key);
        // toInt(-1) gives -1 for a fractional number, so 2.5 and -3 both reject the record, while
        // 0 and above are taken.
        if (!count.isDouble() || count.toInt(-1) < 0)
            return std::nullopt;
        coverage.*field.member = count.toInt();
    }
    // Only the first team key decides: a record with "claimed" must also carry a valid
    // "teamExcluded", while a record with only "teamExcluded" reads as non-team and that value is
    // not read.
    coverage.team = object.contains(kTeamCounts[0].key);
    if (coverage.team)
        for (const CountField &field : kTeamCounts) {
            const QJsonValue count = object.value(field.key);
            if (!count.isDouble() || count.toInt(-1) < 0)
                return std::nullopt;
            coverage.*field.member = count.toInt();
        }
    return coverage;
}

} // namespace narute
