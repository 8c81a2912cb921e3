#pragma once

#include "net/httpfetch.h"

#include <QString>
#include <QtGlobal>

namespace narute {

// What the requests of a download came to so far.
struct FetchCounts
{
    qint32 requests = 0;      // sent, the service's root page and repeated pages included
    qint32 pages = 0;         // answers read as pages
    qint32 failedHttp = 0;    // answers with an error status (400 and up)
    qint32 failedTimeout = 0; // no complete answer, by why
    qint32 failedRefused = 0;
    qint32 failedCutOff = 0;
    qint32 failedOther = 0;
    qint32 serviceWaits = 0;  // waits the service asked for

    // Counts one request and what came of it.
    void count(const HttpFetch &fetched);
    qint32 failed() const { return failedHttp + failedTimeout + failedRefused + failedCutOff + failedOther; }

    bool operator==(const FetchCounts &) const = default;
};

// How a download is going, in numbers: narute-cli's --stats lines and the
// details line of the progress dialog.
struct RunStatistics
{
    FetchCounts fetches;
    QString area;          // the area being read: prefecture and municipality
    qint32 areasDone = 0;  // read to their end, or as far as they could be read
    qint32 areasTotal = 0;
    qint64 listingsRead = 0; // every listing the pages gave, kept or not
    qint64 kept = 0;

    // Kept records per minute of the elapsed time; 0 before any time passed.
    double recordsPerMinute(qint64 elapsedMs) const;

    bool operator==(const RunStatistics &) const = default;
};

// "リクエスト 12　ページ 10　取得失敗 1　混雑待ち 0　読んだ掲載 120　残した件数 100", the
// progress dialog's details line.
QString runStatisticsText(const RunStatistics &stats);

} // namespace narute
