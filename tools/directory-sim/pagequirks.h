#pragma once

#include <QRegularExpression>
#include <QString>

#include <optional>

namespace narute::sim {

// The counts above which the service names a cap instead of a list: the
// 1000 page and the 5000 page. Tests lower them so an over-cap area stays
// small; the pages still say 1000 and 5000.
struct ListCaps
{
    int list = 1000;
    int area = 5000;
};

// Departures from the ordinary pages, for tests: lowered caps, and two
// faults of a site that changed under the program.
struct PageQuirks
{
    ListCaps caps;
    // Result pages whose target matches write the address under another
    // header, as a redesigned page would.
    std::optional<QRegularExpression> changedAddressMarker;
    // Result pages whose target matches link, as their next page, the same
    // page under a new address each time: a pager that loops without
    // repeating its link.
    std::optional<QRegularExpression> loopingPager;

    bool matches(const std::optional<QRegularExpression> &pattern, const QString &target) const
    {
        return pattern && pattern->match(target).hasMatch();
    }
};

} // namespace narute::sim
