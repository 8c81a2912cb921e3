#pragma once

#include <QList>
#include <QString>

namespace narute {

// How far an area's list was read.
enum class CoverageOutcome {
    Complete, // 完了: every page read, the records read match the announced count
    Partial,  // 一部のみ: a page that could not be read, the page cap, or a stop
    OverCap,  // 上限超過: the service named a cap instead of a list
    None,     // 該当なし
    Error,    // エラー
    Unknown,  // read by a run that kept no such record
};

// What one area of one category pass gave and what took listings out of
// it, from the announced count to the records kept.
struct AreaCoverage
{
    QString city;
    QString category;        // the pass's category when minors are chosen, else empty
    qint32 announced = 0;    // the first page's count, or the cap it named
    qint32 pagesRead = 0;    // result and group pages read
    qint32 pagesFailed = 0;  // pages that could not be read
    qint32 listingsRead = 0; // listings the readers produced, group members one by one
    qint32 filtered = 0;     // left out by the fax and mail filters
    qint32 duplicates = 0;   // left out by the duplicate rule
    qint32 saved = 0;        // left out as saved before
    qint32 excluded = 0;     // left out by the exclusion files
    qint32 kept = 0;
    CoverageOutcome outcome = CoverageOutcome::Unknown;
    QString note;            // what else the user should know of the area, in words; often empty
    // Read with the team's shared store: what the team's claims and
    // exclusion entries left out.
    bool team = false;
    qint32 claimed = 0;      // left out as held by another member
    qint32 teamExcluded = 0; // left out by the team's exclusion entries

    bool operator==(const AreaCoverage &) const = default;
};

// What the reading of an area ran into, for its outcome.
struct AreaReading
{
    bool error = false;        // the area failed (fetch, count, unknown page)
    bool noData = false;       // the first page said there is nothing
    bool overCap = false;      // the first page named a cap
    bool cutShort = false;     // a page that could not be read, the page cap, a stop
    qint32 announced = 0;
    qint32 entriesRead = 0;    // list entries read, a group listing counted once
};

// The outcome rule: errors first, then a cap, nothing found, and a list
// read whole only when its entries match the count it announced.
CoverageOutcome coverageOutcome(const AreaReading &reading);

// "完了", "一部のみ", "上限超過", "該当なし", "エラー"; empty for Unknown.
QString coverageOutcomeText(CoverageOutcome outcome);
// The outcome of its text; Unknown for any other text.
CoverageOutcome coverageOutcomeFromText(const QString &text);

// One line for the end of a run: "取得状況: 完了 N 地域 / 一部のみ N / ...".
QString coverageSummaryLine(const QList<AreaCoverage> &areas);

} // namespace narute
