/*
 * Turns parsed command-line options into the SearchConditions a download runs on, resolving
 * category, prefecture and municipality names against the master data. The search part is read
 * first, then the area, then the output and network options. The first step that returns an error
 * stops the rest, so the conditions are then only partly filled. Each error names the kind of
 * entry and the unmatched name, in Japanese and English.
 */
#include "cliconditions.h"

#include "refdata/referencelookups.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// With no fields named the default set stands; e.g. fields {3, 0} give positions 3, 0, 1, 2, 4, …,
// 11 with only the first two exported.
ColumnSet columnsFrom(const QList<int> &fields, bool quote)
{
    ColumnSet set;
    set.quote = quote;
    if (fields.isEmpty())
        return set;
    // The named fields first, exported; the others after them, switched off,
    // so the positions still hold every field once.
    QList<int> order = fields;
    for (int f = 0; f < kColumnPositions; ++f) {
        if (!order.contains(f))
            order << f;
    }
    for (int p = 0; p < kColumnPositions; ++p)
        set.positions[size_t(p)] = ColumnPosition{order[p], p < fields.size()};
    return set;
}

QString unknown(const QString &what, const QString &name)
{
    return what + u"が見つかりません / unknown "_s + u": "_s + name;
}

// The middle category by name (within the major one when given) and its
// minors in master file order, the named ones ticked. Returns the error.
QString readIndustry(const CliOptions &o, const ReferenceData &data, SearchConditions &c)
{
    c.mode = SearchMode::Industry;
    std::optional<QString> major;
    if (!o.major.isEmpty()) {
        // indexOf gives -1 for a name that is not a major category, which ends the read with an
        // error.
        const int index = int(majorCategoryNames(data).indexOf(o.major));
        if (index < 0)
            return unknown(u"大分類"_s, o.major);
        c.majorIndex = index + 1; // entry 0 of the drop-down is すべて
        major = o.major;
    }
    const QList<GyoChuRecord> middles = middleCategoriesOf(data, major);
    const auto middle = std::find_if(middles.cbegin(), middles.cend(),
                                     [&](const GyoChuRecord &r) { return r.GyoChu_Name == o.industry; });
    if (middle == middles.cend())
        return unknown(u"業種"_s, o.industry);
    c.middleName = middle->GyoChu_Name;
    c.middleId = middle->GyoChu_ID;
    // No minors named means 全て; the rows are still listed, all unticked.
    c.allMinors = o.minors.isEmpty();
    QSet<QString> wanted(o.minors.cbegin(), o.minors.cend());
    for (const GyoShoRecord &minor : minorCategoriesOf(data, middle->GyoDai_Name, middle->GyoChu_Name)) {
        // Removing the name from the set both ticks the row and marks the name as found, so a name
        // given twice ticks its row once. Whatever stays in the set matched no minor of this
        // middle category.
        const bool ticked = wanted.remove(minor.GyoSho_Name);
        c.minors << ConditionRow{minor.GyoSho_Name, minor.GyoSho_ID, ticked};
        // selectedMinor keeps the first ticked row in master file order, not in the order the
        // names were typed.
        if (ticked && c.selectedMinor.isEmpty())
            c.selectedMinor = minor.GyoSho_Name;
    }
    // Only one leftover name is reported, and which one is not fixed, since QSet keeps no order.
    if (!wanted.isEmpty())
        return unknown(u"小分類"_s, *wanted.cbegin());
    return {};
}

QString readSearch(const CliOptions &o, const ReferenceData &data, SearchConditions &c)
{
    // The test is null, not empty: a keyword that is set but empty still makes a keyword search. A
    // keyword outranks a company name, and either one skips the industry lookup.
    if (!o.keyword.isNull()) {
        c.mode = SearchMode::Keyword;
        c.keyword = o.keyword;
        return {};
    }
    if (!o.company.isNull()) {
        c.mode = SearchMode::CompanyName;
        c.companyName = o.company;
        return {};
    }
    return readIndustry(o, data, c);
}

// The prefecture's municipalities in master file order, the named ones (or
// all) ticked. Returns the error.
QString readArea(const CliOptions &o, const ReferenceData &data, SearchConditions &c)
{
    QString todoId;
    // The first prefecture with exactly this name gives its ID; a null ID after the loop means no
    // match.
    for (const TodoRecord &pref : prefectureList(data)) {
        if (pref.Todo_Name == o.prefecture) {
            todoId = pref.Todo_ID;
            break;
        }
    }
    if (todoId.isNull())
        return unknown(u"都道府県"_s, o.prefecture);
    c.prefecture = o.prefecture;
    QSet<QString> wantedCities(o.cities.cbegin(), o.cities.cend());
    for (const ChikiRecord &city : municipalitiesOf(data, todoId)) {
        // A row is ticked when every city is asked for, or else when its name is among those
        // named, which is then taken out of the set.
        const bool ticked = o.allCities || wantedCities.remove(city.Shiku_Name);
        c.cities << ConditionRow{city.Shiku_Name, city.Chiki_Ad, ticked};
    }
    if (!wantedCities.isEmpty())
        return unknown(u"市区町村"_s, *wantedCities.cbegin());
    return {};
}

// The output, filter and connection options; an unset mode or proxy takes
// the saved network setting.
void readRunOptions(const CliOptions &o, const NetworkSettings &network, SearchConditions &c)
{
    c.columns = columnsFrom(o.columns, o.quote);
    c.withTitle = o.title;
    c.faxOnly = o.faxOnly;
    c.mailOnly = o.mailOnly;
    c.duplicateRule = DuplicateRule(o.dup);
    c.skipSaved = o.skipSaved;
    c.claimDays = o.claimDays;
    c.skipClaimed = o.skipClaimed;
    c.exclusionFiles = o.exclude;
    c.dupNormalised = o.dupNormalised;
    c.highSpeed = o.highSpeed;
    c.fetchOnce = o.fetchOnce;
    c.splitOverCap = o.splitOverCap;
    c.politeRetry = o.politeRetry;
    // A proxy given on the line switches the proxy on and is stored trimmed, e.g. " host:8080 "
    // becomes "host:8080"; with none, both saved proxy settings are kept.
    c.netMode = o.mode.value_or(network.NET_Mode);
    c.useProxy = o.proxy.isEmpty() ? network.NET_ProxyFlg : true;
    c.proxy = o.proxy.isEmpty() ? network.NET_Proxy : o.proxy.trimmed();
}

} // namespace

// Each step runs only when the ones before it left the error empty; an empty error means the
// conditions are complete.
CliConditions buildCliConditions(const CliOptions &o, const ReferenceData &data, const NetworkSettings &network)
{
    CliConditions result;
    result.error = readSearch(o, data, result.conditions);
    if (result.error.isEmpty())
        result.error = readArea(o, data, result.conditions);
    if (result.error.isEmpty())
        readRunOptions(o, network, result.conditions);
    return result;
}

} // namespace narute
