/*
 * Turns a request target into a Shift_JIS page. respond() serves the /_sim/expected truth, the top
 * page, a 404 for targets the QueryResolver rejects, and otherwise render(). render() asks the
 * ForcePolicy which first page a query gets and builds either a result page from listPage() or a
 * status page, applying PageQuirks by origin. The resolver is built over m_data, so m_data must be
 * constructed first, which the member order ensures.
 */
#include "directory-sim/site.h"

#include "directory-sim/layoutawriter.h"
#include "directory-sim/layoutbwriter.h"
#include "directory-sim/layoutcwriter.h"
#include "directory-sim/truthwriter.h"

#include "io/cp932.h"

#include <QJsonDocument>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

// Listings per result page; truthwriter.cpp uses the same 50 so its page numbers agree.
constexpr int kPageSize = 50;
constexpr QByteArrayView kHtml = "text/html; charset=Shift_JIS";

SiteResponse html(int status, const QString &text)
{
    // Every HTML answer is encoded to code page 932 and labelled Shift_JIS.
    return {status, kHtml.toByteArray(), cp932::encode(text)};
}

} // namespace

Site::Site(DataSet data, LayoutMode mode, ForcePolicy force, PageQuirks quirks)
    : m_data(std::move(data))
    , m_resolver(m_data, quirks.caps)
    , m_mode(mode)
    , m_force(std::move(force))
    , m_quirks(std::move(quirks))
{
}

Layout Site::layoutFor(QByteArrayView httpVersion, QByteArrayView userAgent) const
{
    switch (m_mode) {
    case LayoutMode::A:
        return Layout::A;
    case LayoutMode::B:
        return Layout::B;
    case LayoutMode::Auto:
        break;
    }
    // Under Auto, only an HTTP/1.0 request whose User-Agent is exactly kModeCAgent gets layout A;
    // anything else gets B.
    return httpVersion == "HTTP/1.0" && userAgent == kModeCAgent ? Layout::A : Layout::B;
}

ListPage Site::listPage(const ResolvedQuery &query, int page, PageKind kind) const
{
    ListPage p;
    p.heading = query.heading;
    p.word = query.word;
    // For other kinds, total stays 0, which also leaves entries empty.
    p.total = isCountKind(kind) || query.search == ResolvedQuery::Group ? query.total() : 0;
    p.page = page;
    p.pageCount = query.pageCount();
    p.altCountForm = kind == PageKind::CountAlt;
    // Entries are numbered from (page-1)*50+1: page 3 of 120 listings starts at 101 and holds 101
    // to 120. With no area the list stays empty.
    p.firstNumber = (page - 1) * kPageSize + 1;
    const int end = std::min(p.total, page * kPageSize);
    for (int i = p.firstNumber - 1; query.area && i < end; ++i) {
        p.entries.append(query.search == ResolvedQuery::Group ? m_data.groupMember(*query.area, query.group, i)
                                                               : m_data.entry(*query.area, query.list, i));
    }
    // Both lambdas capture copies, so the page's links outlive the query they came from.
    p.pageUrl = [query](int n) { return query.pageUrl(n); };
    const QString ad = query.adParam;
    p.groupUrl = [ad](const Business &b) { return ResolvedQuery::groupUrl(b.groupId, ad); };
    return p;
}

QList<BreakdownItem> Site::breakdown(const ResolvedQuery &query) const
{
    QList<BreakdownItem> items;
    const auto counts = m_data.breakdown(query.list);
    // One item per minor category, in the order DataSet::breakdown returns, each linking to the
    // query narrowed to it.
    for (const auto &[minor, count] : counts) {
        const MinorCategory &c = m_data.master().minors().at(minor);
        items.append({c.name, count, query.narrowUrl(c.id)});
    }
    return items;
}

QString Site::render(const ResolvedQuery &query, const QueryTarget &target, Layout layout) const
{
    // Group queries bypass the force policy: any kind but Count gets a status page, and a count
    // page uses writer A for layout A, otherwise writer C.
    if (query.search == ResolvedQuery::Group) {
        if (query.kind != PageKind::Count)
            return StatusPageWriter::page(query.kind, layout, query.heading, query.word);
        const ListPage page = listPage(query, target.page(), PageKind::Count);
        return layout == Layout::A ? LayoutAWriter::groupPage(page) : LayoutCWriter::groupPage(page);
    }
    const PageKind kind = m_force.kindFor(query, target, layout);
    if (isCountKind(kind)) {
        ListPage page = listPage(query, target.page(), kind);
        const QString origin = target.origin();
        if (m_quirks.matches(m_quirks.loopingPager, origin)) {
            // Every later page is this one again, under a link not seen yet.
            const int current = page.page;
            // On page 2 reached with lp=3, every link to page 3 or later becomes pageUrl(2)&lp=4,
            // so following next links never reaches an end.
            const QString again = query.pageUrl(current) + u"&lp="_s + QString::number(target.value(u"lp").toInt() + 1);
            page.pageUrl = [query, current, again](int n) { return n > current ? again : query.pageUrl(n); };
        }
        QString text = layout == Layout::A ? LayoutAWriter::resultPage(page) : LayoutBWriter::resultPage(page);
        // Swaps every >住所</ label in the finished page for >所在地</.
        if (m_quirks.matches(m_quirks.changedAddressMarker, origin))
            text.replace(u">住所</"_s, u">所在地</"_s);
        return text;
    }
    if (kind == PageKind::TooManyBreakdown)
        return StatusPageWriter::page(kind, layout, query.heading, query.word, breakdown(query));
    return StatusPageWriter::page(kind, layout, query.heading, query.word);
}

SiteResponse Site::respond(QByteArrayView rawTarget, Layout layout) const
{
    const QueryTarget target = QueryTarget::parse(rawTarget);
    // Answered as indented UTF-8 JSON, not code page 932.
    if (target.path() == u"/_sim/expected")
        return {200, "application/json; charset=utf-8",
                QJsonDocument(TruthWriter(*this).forSimQuery(target, layout)).toJson(QJsonDocument::Indented)};
    if (target.path() == u"/")
        return html(200, StatusPageWriter::top(layout));
    const auto query = m_resolver.resolve(target);
    if (!query)
        return html(404, StatusPageWriter::notFound(layout));
    return html(200, render(*query, target, layout));
}

} // namespace narute::sim
