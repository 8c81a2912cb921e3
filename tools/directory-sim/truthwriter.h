#pragma once

#include "directory-sim/layout.h"
#include "directory-sim/queryresolver.h"
#include "directory-sim/querytarget.h"

#include <QJsonArray>
#include <QJsonObject>

namespace narute::sim {

class Site;

// The truth for end-to-end tests: what a correct reader takes from every
// page of a query, in page order, group listings with their own entries.
// The JSON is described in tools/directory-sim/README.md.
class TruthWriter
{
public:
    explicit TruthWriter(const Site &site) : m_site(site) {}

    // The truth of a list or group target ("/dir_result/?...", "/result/?...",
    // "/result/group.html?...") as a client of the given layout sees it.
    QJsonObject forTarget(const QueryTarget &target, Layout layout) const;
    // /_sim/expected?<query>: the query of a list or group URL; gid makes it
    // a group, kw a keyword search, else an industry search. layout=A|B
    // chooses the layout (default: defaultLayout, the one a page request of
    // the same shape gets).
    QJsonObject forSimQuery(const QueryTarget &simTarget, Layout defaultLayout) const;

private:
    QJsonArray entries(const ResolvedQuery &query, int *records) const;
    QJsonArray groupEntries(const ResolvedQuery &query) const;
    // The link a reader follows from a breakdown page; empty when the
    // search word is not among the categories.
    QString narrowingLink(const ResolvedQuery &query, const QueryTarget &target, Layout layout) const;

    const Site &m_site;
};

} // namespace narute::sim
