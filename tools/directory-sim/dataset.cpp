/*
 * Turns queries into ResultLists whose spans hold only keys and counts, and generates a listing
 * only when one is asked for by index. Every count, category pick and group choice is a SimRandom
 * draw keyed by the area, category or keyword and the position. So the same seed and master data
 * always give the same pages. plainEntry maps a list index to a span and a position, then hands a
 * key built from both to the BusinessGenerator. Narrowed lists keep the original positions, so a
 * listing looks the same filtered or not.
 */
#include "directory-sim/dataset.h"

#include <QMap>

#include <utility>

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

// Share of listings that are group listings ("複数掲載あり").
constexpr double kGroupShare = 0.03;

} // namespace

int ResultList::total() const
{
    int sum = 0;
    for (const Span &s : spans)
        sum += s.size();
    return sum;
}

DataSet::DataSet(MasterData master, std::uint64_t seed)
    : m_master(std::move(master)), m_seed(seed), m_generator(seed)
{
}

int DataSet::shelfCount(const Municipality &area, QStringView key) const
{
    // Big cities hold more; the factor leans towards small places.
    const double a = SimRandom(m_seed, QString(u"area|"_s + area.areaCode)).unit();
    // The area draw a runs from 0 to 1, so the factor runs from 0.3 to 3.0. Squaring keeps most
    // areas near the low end: a = 0.5 gives 0.975.
    const double factor = 0.3 + 2.7 * a * a;
    SimRandom rng(m_seed, QString(u"count|"_s + key.toString()));
    const double u = rng.unit();
    const double v = rng.unit();
    // With u = 0.5, v = 0.4 and factor 1, the result is 1 + int(6.0) = 7. The two rarest bands
    // ignore the factor, so even a small area can hold over 1000 listings.
    if (u < 0.18)
        return 0;
    if (u < 0.75)
        return 1 + int(v * 15 * factor);
    if (u < 0.95)
        return 16 + int(v * 45 * factor);
    if (u < 0.995)
        return 61 + int(v * 240 * factor);
    if (u < 0.999)
        return 1001 + int(v * 2000);
    return 5001 + int(v * 3000);
}

int DataSet::poolCount(QStringView key) const
{
    SimRandom rng(m_seed, QString(u"count|"_s + key.toString()));
    const double u = rng.unit();
    const double v = rng.unit();
    if (u < 0.25)
        return 0;
    if (u < 0.8)
        return 1 + int(v * 20);
    if (u < 0.98)
        return 21 + int(v * 130);
    return 151 + int(v * 550);
}

int DataSet::poolMinor(QStringView key, int position) const
{
    SimRandom rng(m_seed, QString(u"cat|"_s + key.toString() + u'|' + QString::number(position)));
    return m_master.minors().isEmpty() ? -1 : rng.below(int(m_master.minors().size()));
}

QString DataSet::minorName(int minor) const
{
    return minor >= 0 && minor < m_master.minors().size() ? m_master.minors().at(minor).name : QString();
}

Span DataSet::minorSpan(const Municipality &area, int minor) const
{
    const QString key = u"C|"_s + area.areaCode + u'|' + m_master.minors().at(minor).id;
    return {key, shelfCount(area, key), minor, {}, {}};
}

Span DataSet::middleSpan(const Municipality &area, int middle) const
{
    // A middle category without minors in the master holds listings of its own.
    const QString key = u"M|"_s + area.areaCode + u'|' + m_master.middles().at(middle).id;
    return {key, shelfCount(area, key), -1, {}, {}};
}

ResultList DataSet::industryByMiddle(const Municipality &area, int middle) const
{
    ResultList list;
    const MiddleCategory &m = m_master.middles().at(middle);
    for (int minor : m.minors)
        list.spans.append(minorSpan(area, minor));
    if (m.minors.isEmpty())
        list.spans.append(middleSpan(area, middle));
    return list;
}

ResultList DataSet::industryByMinor(const Municipality &area, int minor) const
{
    return {{minorSpan(area, minor)}};
}

ResultList DataSet::keyword(const Municipality &area, const QString &keyword, int minorFilter) const
{
    ResultList list;
    if (keyword.isEmpty())
        return list;
    for (int i = 0; i < m_master.middles().size(); ++i) {
        const MiddleCategory &m = m_master.middles().at(i);
        // A middle category whose name holds the keyword brings in all its minors; otherwise each
        // minor's own name must hold it.
        const bool middleMatches = m.name.contains(keyword);
        for (int minor : m.minors) {
            if ((middleMatches || m_master.minors().at(minor).name.contains(keyword))
                && (minorFilter < 0 || minorFilter == minor)) {
                list.spans.append(minorSpan(area, minor));
            }
        }
        // A middle category without minors is listed only when no filter is set, since it has no
        // minor that a filter could match.
        if (m.minors.isEmpty() && middleMatches && minorFilter < 0)
            list.spans.append(middleSpan(area, i));
    }
    const QString key = u"K|"_s + area.areaCode + u'|' + keyword;
    Span pool{key, poolCount(key), -1, keyword, {}};
    if (minorFilter >= 0) {
        for (int p = 0; p < pool.count; ++p) {
            if (poolMinor(key, p) == minorFilter)
                pool.picks.append(p);
        }
        // size() falls back to count when picks is empty. So count is zeroed here; otherwise a
        // filter that matches nothing would show the whole pool.
        if (pool.picks.isEmpty())
            pool.count = 0;
    }
    if (pool.size() > 0)
        list.spans.append(pool);
    return list;
}

Business DataSet::entry(const Municipality &area, const ResultList &list, int index) const
{
    Business b = plainEntry(area, list, index);
    // Every third listing, so each page of a list has some.
    if (m_characterReferences && !b.isGroup() && index % 3 == 0)
        b.name.prepend(u"𠮷野家&"_s);
    return b;
}

Business DataSet::plainEntry(const Municipality &area, const ResultList &list, int index) const
{
    for (const Span &span : list.spans) {
        // Example: with spans of sizes 5 and 10, index 7 skips the first span and lands on index 2
        // of the second. An index past the total leaves the loop and yields a default Business.
        if (index >= span.size()) {
            index -= span.size();
            continue;
        }
        // Mapping through picks keeps the unfiltered numbering, so the key equals the one the same
        // listing has in an unfiltered list.
        const int position = span.picks.isEmpty() ? index : span.picks.at(index);
        const QString key = span.key + u'|' + QString::number(position);
        // About 3% of positions become group listings. The 12-digit hex id is the low 48 bits of a
        // hash of the key, and the group's name and category replace the span's.
        if (SimRandom(m_seed, QString(u"grp|"_s + key)).chance(kGroupShare)) {
            const QString id = QString::number(stableHash(m_seed, QString(u"gid|"_s + key)) & 0xFFFFFFFFFFFFULL, 16)
                                   .rightJustified(12, u'0');
            const GroupInfo g = group(id);
            Business b = m_generator.make(key, area, minorName(g.minor), g.name);
            b.groupId = id;
            return b;
        }
        if (span.minor >= 0)
            return m_generator.make(key, area, minorName(span.minor));
        if (!span.keyword.isEmpty()) {
            SimRandom rng(m_seed, QString(u"kname|"_s + key));
            return m_generator.make(key, area, minorName(poolMinor(span.key, position)),
                                    NameMaker::withKeyword(rng, span.keyword));
        }
        return m_generator.make(key, area, QString());
    }
    return Business();
}

QList<QPair<int, int>> DataSet::breakdown(const ResultList &list) const
{
    QMap<int, int> perMinor;
    for (const Span &span : list.spans) {
        if (span.minor >= 0) {
            perMinor[span.minor] += span.size();
        } else if (!span.keyword.isEmpty()) {
            for (int i = 0; i < span.size(); ++i) {
                const int minor = poolMinor(span.key, span.picks.isEmpty() ? i : span.picks.at(i));
                if (minor >= 0)
                    ++perMinor[minor];
            }
        }
    }
    QList<QPair<int, int>> out;
    // QMap iterates in key order, which is the minors' index order. Minors whose count ends at 0
    // are left out.
    for (auto it = perMinor.cbegin(); it != perMinor.cend(); ++it) {
        if (it.value() > 0)
            out.append({it.key(), it.value()});
    }
    return out;
}

GroupInfo DataSet::group(QStringView groupId) const
{
    SimRandom rng(m_seed, QString(u"group|"_s + groupId.toString()));
    GroupInfo g;
    g.id = groupId.toString();
    g.name = NameMaker::business(rng);
    const double u = rng.unit();
    // 80% of groups get 2 to 8 members, 15% get 9 to 40, and the rest get 51 to 120.
    g.size = u < 0.8 ? rng.between(2, 8) : u < 0.95 ? rng.between(9, 40) : rng.between(51, 120);
    g.minor = m_master.minors().isEmpty() ? -1 : rng.below(int(m_master.minors().size()));
    return g;
}

Business DataSet::groupMember(const Municipality &area, const GroupInfo &group, int index) const
{
    const QString key = u"gm|"_s + group.id + u'|' + QString::number(index);
    // With nested groups on, each member is itself a group listing whose id is derived from the
    // member's key, so every member leads to another group.
    if (m_nestedGroups) {
        const QString id = QString::number(stableHash(m_seed, QString(u"nest|"_s + key)) & 0xFFFFFFFFFFFFULL, 16)
                               .rightJustified(12, u'0');
        const GroupInfo inner = this->group(id);
        Business b = m_generator.make(key, area, minorName(inner.minor), inner.name);
        b.groupId = id;
        return b;
    }
    // Members share the group's domain; their names differ only by the branch suffix for their
    // index.
    const NameMaker::Name name{group.name.text + u' ' + NameMaker::branch(index), group.name.domain};
    return m_generator.make(key, area, minorName(group.minor), name);
}

} // namespace narute::sim
