#pragma once

#include "listingacceptance.h"

#include "extract/listingrecord.h"

#include <QString>

#include <functional>
#include <optional>

namespace narute {

class HarvestContext;

// The pages one area reads at most, result pages and group pages together:
// groups whose pages list further groups would otherwise multiply the
// requests without end. Real areas read a few hundred at most.
inline constexpr int kMaxAreaPages = 2000;

// What the walk over one area's pages read.
struct AreaPaging
{
    // False when a page that could not be read (nothing fetched, or a later
    // page without the list) ended a paging early.
    bool whole = true;
    bool capReached = false; // a paging or the area reached its page cap
    qint32 pagesRead = 0;    // result and group pages that gave their list
    qint32 pagesFailed = 0;  // pages that could not be read
    qint32 entries = 0;      // result page entries, a group listing counted once
    qint32 listings = 0;     // listings read, group members one by one
    // Set when a page gave none of a field the run's earlier pages gave:
    // the field's name; the page layout may have changed.
    QString lostField;
};

// A page the area has fetched already, as the request named it.
struct FetchedPage
{
    QString url;
    QString text;
};

// Takes each record an area keeps, in page order, once it is kept for good.
using RecordSink = std::function<void(RecData &&record)>;

// Reads every result page of one area, starting from url, with the reader
// of the communication mode (layout A in mode C, layout B otherwise), walks
// the group listings on them, and hands every kept record to keep. Returns
// the number of records kept, the area's total. A page that cannot be read
// ends the paging; what the earlier pages gave is kept. So does a link that
// leads away from the service's scheme, host and port, which is not
// requested, a paging that reaches its page cap, and an area that reaches
// kMaxAreaPages (said once in the run log). Result pages the reader
// does not know (a later page without entries, or pages that announce
// results but give none) are reported in the run log and fail the run.
// When given, paging tells what the walk read. A first page given stands
// for the paging's first request when that is the very same request; the
// request is then not made again.
qint32 Get_CompData(HarvestContext &context, const QString &url, const QueryValues &query, const RecordSink &keep,
                    AreaPaging *paging = nullptr, std::optional<FetchedPage> firstPage = std::nullopt);

} // namespace narute
