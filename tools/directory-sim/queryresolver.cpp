/*
 * Resolves a parsed request target into a ResolvedQuery. The path gives the search type, the ad
 * code gives the area, the data set supplies the list or group, and the page kind is the one the
 * data itself calls for. The raw ad, gr, kw and gid values are percent-encoded up front, so the
 * page, narrowing and group links built later carry them in query form. ListCaps decide when a
 * list turns into a cap page instead.
 */
#include "directory-sim/queryresolver.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

constexpr int kPageSize = 50;

QString encoded(const QueryTarget &t, QStringView name)
{
    return percentEncode(t.bytes(name));
}

// Checks the larger cap first. With the default caps, a total of 6000 gives Over5000; 1200 gives
// over1000 when tooManyKind is set and TooMany otherwise; exactly 1000 is still Count.
PageKind listKind(int total, const ListCaps &caps, bool tooManyKind, PageKind over1000)
{
    if (total > caps.area)
        return PageKind::Over5000;
    if (total > caps.list)
        return tooManyKind ? over1000 : PageKind::TooMany;
    return PageKind::Count;
}

} // namespace

int ResolvedQuery::pageCount() const
{
    // Rounds up to whole pages of 50 and never returns less than 1, so 101 listings give 3 pages
    // and no listings give 1.
    return std::max(1, (total() + kPageSize - 1) / kPageSize);
}

QString ResolvedQuery::areaLabel() const
{
    return area ? area->prefecture + area->name : QString();
}

QString ResolvedQuery::pageUrl(int page) const
{
    const QString pg = QString::number(page);
    switch (search) {
    case Industry:
        return u"/dir_result/?ad="_s + adParam + u"&gr="_s + grParam + u"&cp=0&tb=1&st=1&pg="_s + pg
            + u"&sk=3&srk=1&num=50"_s;
    case Keyword:
        return u"/result/?ad="_s + adParam + u"&kw="_s + kwParam + (narrowed ? u"&gr="_s + grParam : QString())
            + u"&num=50&pg="_s + pg;
    case Group:
        return groupUrl(gidParam, adParam) + u"&pg="_s + pg;
    }
    return QString();
}

QString ResolvedQuery::narrowUrl(const QString &minorId) const
{
    if (search == Industry)
        return u"/dir_result/?ad="_s + adParam + u"&gr="_s + minorId + u"&cp=0&tb=1&st=1&pg=1&sk=3&srk=1&num=50"_s;
    return u"/result/?ad="_s + adParam + u"&kw="_s + kwParam + u"&gr="_s + minorId + u"&num=50"_s;
}

QString ResolvedQuery::groupUrl(const QString &groupId, const QString &adParam)
{
    return u"/result/group.html?gid="_s + groupId + u"&ad="_s + adParam;
}

QString QueryResolver::programWord(const QString &name)
{
    // The steps apply in order, so half-width parentheses are widened before abbreviations are
    // written out: "ABC(株)" becomes "ABC（株）" and then "ABC株式会社".
    static const struct { const char16_t *from; const char16_t *to; } steps[] = {
        {u",", u"，"}, {u"'", u"’"}, {u"*", u"＊"}, {u"%", u"％"}, {u"&", u"＆"}, {u"=", u"＝"},
        {u"+", u"＋"}, {u"(", u"（"}, {u")", u"）"}, {u"?", u"？"}, {u"|", u"｜"}, {u"<", u"＜"},
        {u">", u"＞"}, {u"（株）", u"株式会社"}, {u"（有）", u"有限会社"}, {u"（社）", u"社団法人"},
        {u"（財）", u"財団法人"}, {u"㈱", u"株式会社"}, {u"㈲", u"有限会社"},
    };
    QString word = name.trimmed();
    for (const auto &s : steps)
        word.replace(QString::fromUtf16(s.from), QString::fromUtf16(s.to));
    return word;
}

std::optional<ResolvedQuery> QueryResolver::resolve(const QueryTarget &t) const
{
    const MasterData &master = m_data.master();
    ResolvedQuery q;
    q.adParam = encoded(t, u"ad");
    q.grParam = encoded(t, u"gr");
    q.kwParam = encoded(t, u"kw");
    q.gidParam = encoded(t, u"gid");
    q.area = master.areaByCode(t.value(u"ad"));
    const QString &path = t.path();

    if (path == u"/result/group.html") {
        q.search = ResolvedQuery::Group;
        const QString id = t.value(u"gid");
        // Without a known area or a gid the page asks for re-entry; a group that resolves keeps
        // the default Count kind.
        if (!q.area || id.isEmpty()) {
            q.kind = PageKind::Reenter;
            return q;
        }
        q.group = m_data.group(id);
        q.heading = q.group.name.text + u"の掲載一覧"_s;
        return q;
    }

    if (path == u"/dir_result/" || path == u"/dir_result") {
        q.search = ResolvedQuery::Industry;
        const QString gr = t.value(u"gr");
        const int middle = master.middleById(gr);
        // gr is tried as a middle category first and as a minor one only when that fails; an id
        // matching neither leaves the word empty.
        const int minor = middle < 0 ? master.minorById(gr) : -1;
        if (middle >= 0)
            q.word = programWord(master.middles().at(middle).name);
        else if (minor >= 0)
            q.word = programWord(master.minors().at(minor).name);
        // The heading is built before the area check, so a Reenter page still carries the word.
        q.heading = u"「"_s + q.word + u"」"_s + q.areaLabel();
        if (!q.area) {
            q.kind = PageKind::Reenter;
        } else if (middle >= 0) {
            q.middle = true;
            q.list = m_data.industryByMiddle(*q.area, middle);
            // Only a whole middle category over the list cap gets the industry-choice page; a
            // minor category over it gets the plain TooMany page.
            q.kind = listKind(q.list.total(), m_caps, true, PageKind::TooManyIndustry);
        } else if (minor >= 0) {
            q.list = m_data.industryByMinor(*q.area, minor);
            q.kind = listKind(q.list.total(), m_caps, false, PageKind::TooMany);
        } else {
            q.kind = PageKind::NoneIndustry;
        }
        return q;
    }

    if (path == u"/result/" || path == u"/result") {
        q.search = ResolvedQuery::Keyword;
        q.word = t.value(u"kw");
        q.heading = u"「"_s + q.word + u"」"_s + q.areaLabel();
        q.narrowed = t.has(u"gr");
        if (!q.area || q.word.trimmed().isEmpty()) {
            q.kind = PageKind::Reenter;
            return q;
        }
        const int minor = q.narrowed ? master.minorById(t.value(u"gr")) : -1;
        // A gr that names no minor category answers None without searching the data.
        if (q.narrowed && minor < 0) {
            q.kind = PageKind::None;
            return q;
        }
        q.list = m_data.keyword(*q.area, q.word, minor);
        const int total = q.list.total();
        // Zero hits answer None before any cap is checked. An unnarrowed search over the list cap
        // gets the breakdown page, while a narrowed one gets TooMany.
        q.kind = total == 0 ? PageKind::None : listKind(total, m_caps, !q.narrowed, PageKind::TooManyBreakdown);
        return q;
    }
    return std::nullopt;
}

} // namespace narute::sim
