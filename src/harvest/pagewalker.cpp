#include "pagewalker.h"

#include "harvestcontext.h"
#include "pagefetcher.h"
#include "pageseries.h"
#include "runhost.h"
#include "servicelink.h"

#include "extract/delcomme.h"
#include "extract/fieldcleanup.h"
#include "extract/textmarkers.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// The service lists at most 5,000 results, 100 pages of 50: a paging that
// goes on past this many pages has a server handing out next links without
// end, and stops there with what it read.
constexpr int kMaxPages = 120;

// Group listings inside group listings, each a walk inside the walk. Real
// pages nest them once at most; a server that keeps pointing at new groups
// would otherwise nest the walks until the stack ran out.
constexpr qsizetype kMaxGroupDepth = 8;

const QString kLayoutChangedText =
    u"検索結果のページを読み取れませんでした（サイトのページ構成が変わった可能性があります）:"_s;

const QString kLostFieldText =
    u"検索結果のページから%1を読み取れませんでした（サイトのページ構成が変わった可能性があります）:"_s;

const QString kRepeatedPageText = u"前のページと同じ内容のページが返されたため、ページ送りを終了しました:"_s;

const QString kAreaCapText = u"1つの地域で読むページ数の上限（%1ページ）に達したため、残りのページは読みませんでした:"_s;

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
    PageWalker(HarvestContext &context, const QueryValues &query, const QString &areaUrl,
               std::optional<FetchedPage> firstPage)
        : m_context(context)
        , m_query(query)
        , m_areaUrl(areaUrl.trimmed())
        , m_handed(std::move(firstPage))
    {
    }

    // Reads the pages of one paging from url on; kept records go to keep.
    void walk(const PageSeries &series, const QString &url, const RecordSink &keep);
    // An area whose result pages were read but gave no entry at all: the
    // reader no longer knows the pages, which would pass for 0 records.
    void checkAreaGaveEntries(const QString &url);
    const AreaPaging &paging() const { return m_paging; }

private:
    // Counts one more page of the area; false once the area has read its
    // share.
    bool takePage();
    QString fetch(const QString &url);
    void reportUnreadablePage(const QString &url);
    void readEntries(const PageSeries &series, const PageContent &content, const RecordSink &keep);
    bool takeGroupCount(const PageSeries &series, const PageContent &content, const QString &url);
    // The records of a group listing reach keep only once the whole group
    // is read; false when a stop or an error cut it short.
    bool walkGroup(const PageSeries &series, const QString &url, const RecordSink &keep);

    HarvestContext &m_context;
    const QueryValues &m_query;
    const QString m_areaUrl;
    // The area's first page, fetched before the paging began.
    std::optional<FetchedPage> m_handed;
    int m_pagesRead = 0;
    bool m_capReported = false;
    // Records kept so far in the area, those of the group being read
    // included: the record counter of the progress dialog is one more.
    int m_kept = 0;
    // The group listings being read, outermost first.
    QStringList m_openGroups;
    // Result pages of the area read, and the entries they gave before any
    // acceptance rule (groups included, blocks without any value not).
    int m_resultPages = 0;
    AreaPaging m_paging;
};

void PageWalker::walk(const PageSeries &series, const QString &url, const RecordSink &keep)
{
    if (trimBlanks(url).isEmpty())
        return;
    QSet<QString> visited;
    QString current = url;
    QList<PageEntry> previousEntries;
    for (int pageNumber = 0; pageNumber < kMaxPages; ++pageNumber) {
        const bool firstPage = pageNumber == 0;
        m_context.yieldPoint();
        const QString fetchUrl = current.trimmed();
        // A link that leads away from the service is a page that cannot be
        // read: it is not requested.
        if (!leadsToService(fetchUrl, m_context.baseAddress())) {
            ++m_paging.pagesFailed;
            return;
        }
        if (!takePage())
            return;
        visited.insert(fetchUrl);
        QString page = fetch(fetchUrl);
        if (series.group)
            page = DelComme(page.trimmed());
        if (m_context.stopped())
            return;
        if (!listsEntries(series, page, firstPage)) {
            // The paging had more to give: a later page, a group's first
            // page, or one that was not there at all.
            if (page.isEmpty() || !firstPage || series.group) {
                m_paging.whole = false;
                ++m_paging.pagesFailed;
            }
            return;
        }
        ++m_paging.pagesRead;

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
        // A pager that loops under new links hands out the same page again.
        if (!firstPage && !content.entries.isEmpty() && content.entries == previousEntries) {
            m_context.host().appendLog(kRepeatedPageText + fetchUrl);
            return;
        }
        previousEntries = content.entries;
        if (const auto lost = m_context.fieldWatch().lostField(content.entries)) {
            // Said once: the run ends at this area's end.
            m_paging.lostField = FieldWatch::fieldName(*lost);
            m_context.host().appendLog(kLostFieldText.arg(m_paging.lostField) + fetchUrl);
            m_context.downError = true;
            return;
        }
        if (!series.group) {
            // A later page that shows the count but none of the entry
            // markers is a page the reader does not know.
            if (!firstPage && content.entries.isEmpty()) {
                reportUnreadablePage(fetchUrl);
                return;
            }
            ++m_resultPages;
            m_paging.entries += int(std::count_if(content.entries.cbegin(), content.entries.cend(),
                                                 [](const PageEntry &e) { return e.isGroup() || !e.values.allEmpty(); }));
        }
        readEntries(series, content, keep);
        if (m_context.stopped() || m_context.failed())
            return;

        const QString &next = content.nextLink;
        if (next.isEmpty() || m_context.stopped() || !firstVisit(visited, next.trimmed()))
            return;
        current = next;
    }
    m_paging.capReached = true;
}

void PageWalker::checkAreaGaveEntries(const QString &url)
{
    if (m_resultPages > 0 && m_paging.entries == 0 && !m_context.stopped() && !m_context.failed())
        reportUnreadablePage(url.trimmed());
}

bool PageWalker::takePage()
{
    if (m_pagesRead < kMaxAreaPages) {
        ++m_pagesRead;
        return true;
    }
    // Said once; the area keeps what it read and the run goes on.
    m_paging.capReached = true;
    if (!m_capReported) {
        m_context.host().appendLog(kAreaCapText.arg(kMaxAreaPages) + m_areaUrl);
        m_capReported = true;
    }
    return false;
}

// The page handed over stands for the first request of the area only, and
// only when it is that very request (not a narrowing link read instead).
QString PageWalker::fetch(const QString &url)
{
    std::optional<FetchedPage> handed = std::exchange(m_handed, std::nullopt);
    if (handed && handed->url == url)
        return std::move(handed->text);
    return m_context.fetcher().Get_HtmlData(url).text;
}

// Reported in the run log, once: the run ends as failed at the area's end.
void PageWalker::reportUnreadablePage(const QString &url)
{
    m_context.host().appendLog(kLayoutChangedText + url);
    m_context.downError = true;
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
    m_context.acceptance().preparePage(content.entries, m_query, content.cleaned);
    for (const PageEntry &entry : content.entries) {
        if (m_context.stopped())
            return;
        m_context.yieldPoint();
        if (m_context.stopped())
            return;
        m_context.recordProgress(m_kept + 1);

        if (!entry.isGroup() && !entry.values.allEmpty())
            ++m_paging.listings;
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
    // in a circle, and one nested too deep leads nowhere: that listing is
    // passed over.
    const QString key = url.trimmed();
    if (m_openGroups.contains(key) || m_openGroups.size() >= kMaxGroupDepth)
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

qint32 Get_CompData(HarvestContext &context, const QString &url, const QueryValues &query, const RecordSink &keep,
                    AreaPaging *paging, std::optional<FetchedPage> firstPage)
{
    qint32 total = 0;
    PageWalker walker(context, query, url, std::move(firstPage));
    walker.walk(resultPages(context.netMode()), url, [&](RecData &&record) {
        ++total;
        keep(std::move(record));
    });
    walker.checkAreaGaveEntries(url);
    if (paging)
        *paging = walker.paging();
    return total;
}

} // namespace narute
