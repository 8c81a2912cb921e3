#include "pagewalker.h"

#include "harvestcontext.h"
#include "pagefetcher.h"
#include "pageseries.h"
#include "runhost.h"

#include "extract/delcomme.h"
#include "extract/fieldcleanup.h"
#include "extract/textmarkers.h"

#include <QSet>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

bool matchesAny(const QString &page, const std::array<QStringView, 2> &patterns)
{
    for (const QStringView pattern : patterns) {
        if (!pattern.isEmpty() && text::matches(page, pattern))
            return true;
    }
    return false;
}

// Whether the paging goes on to read this page.
bool listsEntries(const PageSeries &series, const QString &page, bool firstPage)
{
    if (matchesAny(page, series.emptyPatterns))
        return false;
    return (series.group && !firstPage) || matchesAny(page, series.listPatterns);
}

// Paging stops at a link already read in this paging: a page that links to
// itself or to an earlier page would otherwise be fetched forever.
bool firstVisit(QSet<QString> &visited, const QString &url)
{
    const auto before = visited.size();
    visited.insert(url);
    return visited.size() != before;
}

// One area's walk over its result pages and the group pages they lead to.
class PageWalker
{
public:
    PageWalker(HarvestContext &context, const QueryValues &query) : m_context(context), m_query(query) {}

    // Reads the pages of one paging from url on; kept records go to keep.
    void walk(const PageSeries &series, const QString &url, const RecordSink &keep);

private:
    void readEntries(const PageSeries &series, const PageContent &content, const RecordSink &keep);
    bool takeGroupCount(const PageSeries &series, const PageContent &content, const QString &url);
    // The records of a group listing reach keep only once the whole group
    // is read; false when a stop or an error cut it short.
    bool walkGroup(const PageSeries &series, const QString &url, const RecordSink &keep);

    HarvestContext &m_context;
    const QueryValues &m_query;
    // Records kept so far in the area, those of the group being read
    // included: the record counter of the progress dialog is one more.
    int m_kept = 0;
    // The group listings being read, outermost first.
    QStringList m_openGroups;
};

void PageWalker::walk(const PageSeries &series, const QString &url, const RecordSink &keep)
{
    if (trimBlanks(url).isEmpty())
        return;
    QSet<QString> visited;
    QString current = url;
    for (bool firstPage = true;; firstPage = false) {
        m_context.yieldPoint();
        const QString fetchUrl = current.trimmed();
        visited.insert(fetchUrl);
        QString page = m_context.fetcher().Get_HtmlData(fetchUrl).text;
        if (series.group)
            page = DelComme(page.trimmed());
        if (m_context.stopped() || !listsEntries(series, page, firstPage))
            return;

        const PageContent content = series.read(page, m_context.baseAddress());
        if (series.group && firstPage && !takeGroupCount(series, content, current))
            return;
        if (content.failure) {
            // The page gives nothing; the run ends as failed.
            const CutFailure &failure = *content.failure;
            m_context.host().Err_Report(failure.description, failure.tag, failure.checkpoint, QString());
            m_context.downError = true;
            return;
        }
        readEntries(series, content, keep);
        if (m_context.stopped() || m_context.failed())
            return;

        const QString &next = content.nextLink;
        if (next.isEmpty() || m_context.stopped() || !firstVisit(visited, next.trimmed()))
            return;
        current = next;
    }
}

// Only the group's first page carries the count: the group, counted as one
// entry of the area's total, stands for that many records.
bool PageWalker::takeGroupCount(const PageSeries &series, const PageContent &content, const QString &url)
{
    if (!content.groupCount) {
        m_context.host().Err_Report(u"グループの件数が数値ではありません。"_s, series.groupTag.toString(), u"3"_s, url);
        m_context.downError = true;
        return false;
    }
    if (*content.groupCount != 0)
        m_context.growRecordBar(*content.groupCount - 1);
    return true;
}

void PageWalker::readEntries(const PageSeries &series, const PageContent &content, const RecordSink &keep)
{
    for (const PageEntry &entry : content.entries) {
        if (m_context.stopped())
            return;
        m_context.yieldPoint();
        if (m_context.stopped())
            return;
        m_context.recordProgress(m_kept + 1);

        if (entry.isGroup()) {
            if (!walkGroup(*series.groups, entry.groupUrl, keep))
                return;
        } else if (auto record = m_context.acceptance().Add_Listing(entry.values, m_query, content.cleaned)) {
            ++m_kept;
            keep(std::move(*record));
        }
    }
}

bool PageWalker::walkGroup(const PageSeries &series, const QString &url, const RecordSink &keep)
{
    // A group page that lists a group already being read would lead round
    // in a circle: that listing is passed over.
    const QString key = url.trimmed();
    if (m_openGroups.contains(key))
        return true;
    QList<RecData> records;
    m_openGroups.append(key);
    if (!m_context.stopped())
        walk(series, url, [&records](RecData &&record) { records.append(std::move(record)); });
    m_openGroups.removeLast();
    if (m_context.stopped() || m_context.failed())
        return false;
    for (RecData &record : records)
        keep(std::move(record));
    return true;
}

} // namespace

qint32 Get_CompData(HarvestContext &context, const QString &url, const QueryValues &query, const RecordSink &keep)
{
    qint32 total = 0;
    PageWalker(context, query).walk(resultPages(context.netMode()), url, [&](RecData &&record) {
        ++total;
        keep(std::move(record));
    });
    return total;
}

} // namespace narute
