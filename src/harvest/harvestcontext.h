#pragma once

#include "base/netmode.h"
#include "extract/runcontext.h"

namespace narute {

class PageFetcher;
class RunHost;

// The run context of a download: the user's filters and the shared run
// state the page readers use, wired to the fetcher, the host and the
// record bar of the progress dialog.
class HarvestContext final : public RunContext
{
public:
    HarvestContext(PageFetcher &fetcher, RunHost &host, NetMode netMode);

    PageFetcher &fetcher() { return m_fetcher; }
    RunHost &host() { return m_host; }
    NetMode netMode() const { return m_netMode; }

    // The record bar (PB2): the area's announced total, grown by groups.
    void resetRecordBar(int maximum);
    void growRecordBar(int by);

    void yieldPoint() override;
    void recordProgress(int counter) override;
    QString walkGroup(GroupWalk walk, const QString &url, int &counter, const QString &prefecture,
                      const QString &city, const QString &searchWord) override;
    void Err_Report(const QString &description, const QString &tag, const QString &checkpoint,
                    const QString &url) override;

private:
    PageFetcher &m_fetcher;
    RunHost &m_host;
    NetMode m_netMode;
    int m_recordMax = 100;
};

} // namespace narute
