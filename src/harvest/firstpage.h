#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace narute {

// One industry of the breakdown a page of too many results offers.
struct BreakdownLink
{
    QString name;
    QString url; // base address in front, "&" separators plain
};

// What the first result page of an area says.
struct FirstPageVerdict
{
    bool hasData = false;
    qint32 total = 0;          // the announced number of results (1000 for a narrowing link)
    QString status;            // why there is no data, for the run log
    QString replacementUrl;    // the narrowing link to read instead of the query
    QString countError;        // set when the count is not a number: the area failed
    qint32 cap = 0;            // the cap a page of too many results named (1000 or 5000), else 0
    bool unreadable = false;   // the busy notice or a page of no known kind
    // Every industry of the breakdown by industry, in page order; empty
    // without a breakdown.
    QList<BreakdownLink> breakdown;
};

// Classifies the first page of an area (comments already removed). The
// search word is the one sent as "kw", used to find the narrowing link of a
// page that breaks too many results down by industry.
FirstPageVerdict classifyFirstPage(const QString &page, const QString &searchWord, const QString &baseAddress);

} // namespace narute
