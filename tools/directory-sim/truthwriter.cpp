/*
 * Builds the JSON truth of a query for /_sim/expected: which first page it gets, how many listings
 * it announces, how many pages and records a reader should collect, and every listing with its
 * page number. It resolves the target with the Site's resolver and applies the same ForcePolicy as
 * Site::render, so the truth follows the page the site would serve. Group rows inside a result are
 * expanded with their members. A breakdown page is followed through the narrowing link found in
 * its rendered text.
 */
#include "directory-sim/truthwriter.h"

#include "directory-sim/site.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

// Must equal Site's page size so these page numbers match listPage.
constexpr int kPageSize = 50;

QJsonObject listing(const Business &b, const Municipality &area, int page)
{
    const QString number = b.number;
    const bool fax = b.numberIsFax();
    QString street = b.address();
    // Removes every occurrence of prefecture plus municipality from the address. A fax number
    // fills fax and leaves phone empty.
    street.remove(area.prefecture + area.name);
    return {
        {u"page"_s, page},
        {u"name"_s, b.name},
        {u"lineType"_s, b.lineTypeWord()},
        {u"number"_s, number},
        {u"phone"_s, fax ? QString() : number},
        {u"fax"_s, fax ? number : QString()},
        {u"postalCode"_s, b.postalCode},
        {u"address"_s, b.address()},
        {u"street"_s, street},
        {u"url"_s, b.url()},
        {u"mail"_s, b.mail()},
        {u"memo"_s, b.memo()},
    };
}

QString searchName(ResolvedQuery::Search search)
{
    switch (search) {
    case ResolvedQuery::Industry:
        return u"industry"_s;
    case ResolvedQuery::Keyword:
        return u"keyword"_s;
    case ResolvedQuery::Group:
        return u"group"_s;
    }
    return QString();
}

} // namespace

QJsonArray TruthWriter::groupEntries(const ResolvedQuery &query) const
{
    QJsonArray out;
    // Member i is on page i/50+1: members 0 to 49 are page 1 and member 50 starts page 2.
    for (int i = 0; query.area && i < query.group.size; ++i)
        out.append(listing(m_site.data().groupMember(*query.area, query.group, i), *query.area, i / kPageSize + 1));
    return out;
}

QJsonArray TruthWriter::entries(const ResolvedQuery &query, int *records) const
{
    QJsonArray out;
    // records must be non-null; it is added to, never reset.
    const int total = query.area ? query.list.total() : 0;
    for (int i = 0; i < total; ++i) {
        const Business b = m_site.data().entry(*query.area, query.list, i);
        if (!b.isGroup()) {
            out.append(listing(b, *query.area, i / kPageSize + 1));
            ++*records;
            continue;
        }
        ResolvedQuery group;
        group.search = ResolvedQuery::Group;
        group.area = query.area;
        group.group = m_site.data().group(b.groupId);
        const QString url = ResolvedQuery::groupUrl(b.groupId, query.adParam);
        *records += group.group.size;
        out.append(QJsonObject{
            {u"page"_s, i / kPageSize + 1},
            {u"name"_s, b.name},
            {u"group"_s, QJsonObject{
                {u"url"_s, url},
                {u"size"_s, group.group.size},
                {u"pages"_s, group.pageCount()},
                {u"entries"_s, groupEntries(group)},
            }},
        });
    }
    return out;
}

QString TruthWriter::narrowingLink(const ResolvedQuery &query, const QueryTarget &target, Layout layout) const
{
    // The program finds the search word after the breakdown lead and takes
    // the link that stands before it.
    static const QString lead = u"●検索結果の業種内訳から業種を指定して絞り込んでください"_s;
    static const QString anchor = u"<a href="_s;
    const QString page = m_site.render(query, target, layout);
    const qsizetype c = page.indexOf(lead);
    // Without the lead, or with an empty search word, there is no narrowing link.
    if (c < 0 || query.word.isEmpty())
        return QString();
    const qsizetype d = page.indexOf(query.word, c + lead.size(), Qt::CaseInsensitive);
    if (d < 0)
        return QString();
    // Searches backwards from just before the word for the nearest <a href=, then returns the text
    // between the next pair of double quotes. The result is empty when any step fails.
    const qsizetype a = page.lastIndexOf(anchor, d - anchor.size(), Qt::CaseInsensitive);
    const qsizetype q1 = a < 0 ? -1 : page.indexOf(u'"', a);
    const qsizetype q2 = q1 < 0 ? -1 : page.indexOf(u'"', q1 + 1);
    return q2 < 0 ? QString() : page.mid(q1 + 1, q2 - q1 - 1);
}

QJsonObject TruthWriter::forTarget(const QueryTarget &target, Layout layout) const
{
    const auto query = m_site.resolver().resolve(target);
    if (!query)
        return {{u"target"_s, target.origin()}, {u"error"_s, u"not a list or group target"_s}};

    QJsonObject out{
        {u"target"_s, target.origin()},
        {u"layout"_s, layout == Layout::A ? u"A"_s : u"B"_s},
        {u"search"_s, searchName(query->search)},
        {u"ad"_s, target.value(u"ad")},
        {u"gr"_s, target.value(u"gr")},
        {u"kw"_s, target.value(u"kw")},
        {u"prefecture"_s, query->area ? query->area->prefecture : QString()},
        {u"municipality"_s, query->area ? query->area->name : QString()},
        {u"searchWord"_s, query->word},
    };
    QString status;
    QString narrowTo;
    int announced = 0;
    int pages = 0;
    int records = 0;
    QJsonArray list;
    PageKind kind = query->kind;
    if (query->search == ResolvedQuery::Group) {
        if (kind == PageKind::Count) {
            list = groupEntries(*query);
            records = query->group.size;
            announced = records;
            pages = query->pageCount();
        }
    } else {
        // Non-group targets take the kind from ForcePolicy; group targets keep the resolver's
        // kind.
        kind = m_site.force().kindFor(*query, target, layout);
        if (isCountKind(kind)) {
            announced = query->total();
            pages = query->pageCount();
            list = entries(*query, &records);
            // Zero listings still count as a count page but carry the no-results status.
            if (announced == 0)
                status = u"該当結果なし"_s;
        } else if (kind == PageKind::TooManyBreakdown) {
            narrowTo = narrowingLink(*query, target, layout);
            if (narrowTo.isEmpty()) {
                // When the word is not found after the lead, the truth reports the
                // multiple-candidates status instead.
                status = pageKindStatus(PageKind::TooManyCandidates);
            } else {
                // The program reads the narrowed list as if it held 1000.
                announced = 1000;
                const QueryTarget next = QueryTarget::parse(narrowTo.toLatin1());
                const auto narrowed = m_site.resolver().resolve(next);
                // The link is resolved like a new request. Its listings count only if the narrowed
                // query itself gets a count page; otherwise the list stays empty and pages is 0.
                if (narrowed && isCountKind(m_site.force().kindFor(*narrowed, next, layout))) {
                    pages = narrowed->pageCount();
                    list = entries(*narrowed, &records);
                }
            }
        } else {
            status = pageKindStatus(kind);
        }
    }
    // An area over a cap still holds its listings: the whole set, for a
    // run that reads it in parts.
    if (query->search != ResolvedQuery::Group && query->area && !isCountKind(kind) && query->total() > 0) {
        int wholeRecords = 0;
        out.insert(u"whole"_s, entries(*query, &wholeRecords));
        out.insert(u"wholeRecordCount"_s, wholeRecords);
    }
    out.insert(u"firstPage"_s, pageKindName(kind));
    // An empty status or narrowTo becomes JSON null, not an empty string.
    out.insert(u"status"_s, status.isEmpty() ? QJsonValue() : QJsonValue(status));
    out.insert(u"narrowTo"_s, narrowTo.isEmpty() ? QJsonValue() : QJsonValue(narrowTo));
    out.insert(u"announced"_s, announced);
    out.insert(u"pages"_s, pages);
    out.insert(u"recordCount"_s, records);
    out.insert(u"entries"_s, list);
    return out;
}

QJsonObject TruthWriter::forSimQuery(const QueryTarget &simTarget, Layout defaultLayout) const
{
    Layout layout = defaultLayout;
    QStringList kept;
    // layout=A in any case selects A, any other layout value selects B, and the parameter is
    // dropped. The rest keep their order: ?kw=x&layout=a&ad=1 becomes /result/?kw=x&ad=1 with
    // layout A.
    for (const QString &part : simTarget.query().split(u'&', Qt::SkipEmptyParts)) {
        if (part.startsWith(u"layout="_s))
            layout = part.mid(7).compare(u"A"_s, Qt::CaseInsensitive) == 0 ? Layout::A : Layout::B;
        else
            kept.append(part);
    }
    // gid selects the group path, kw the keyword path, and anything else the directory path.
    const QString path = simTarget.has(u"gid") ? u"/result/group.html"_s
        : simTarget.has(u"kw")                 ? u"/result/"_s
                                               : u"/dir_result/"_s;
    return forTarget(QueryTarget::parse((path + u'?' + kept.join(u'&')).toLatin1()), layout);
}

} // namespace narute::sim
