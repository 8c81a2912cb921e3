#pragma once

#include "fieldwatch.h"
#include "listingacceptance.h"

#include "base/netmode.h"

#include <QString>

#include <atomic>

namespace narute {

class PageFetcher;
class RunHost;

// The state a download shares between its areas and pages: the fetcher,
// the host, the acceptance step with its duplicate keys, the stop and error
// flags, and the record bar of the progress dialog.
class HarvestContext
{
public:
    HarvestContext(PageFetcher &fetcher, RunHost &host, NetMode netMode, QString baseAddress, AcceptanceRules rules);

    PageFetcher &fetcher() { return m_fetcher; }
    RunHost &host() { return m_host; }
    NetMode netMode() const { return m_netMode; }
    // Scheme and host of the Directory service, no trailing "/".
    const QString &baseAddress() const { return m_baseAddress; }
    ListingAcceptance &acceptance() { return m_acceptance; }
    // What the readers gave so far in the run, field by field.
    FieldWatch &fieldWatch() { return m_fieldWatch; }

    std::atomic<bool> downStop{false};
    std::atomic<bool> downError{false};
    bool stopped() const { return downStop.load(); }
    bool failed() const { return downError.load(); }

    // Lets a stop request in.
    void yieldPoint();

    // The record bar (PB2): the area's announced total, grown by groups.
    void resetRecordBar(int maximum);
    void growRecordBar(int by);
    // The record counter reached `counter`: lbl_Count and PB2.
    void recordProgress(int counter);

private:
    PageFetcher &m_fetcher;
    RunHost &m_host;
    NetMode m_netMode;
    QString m_baseAddress;
    ListingAcceptance m_acceptance;
    FieldWatch m_fieldWatch;
    int m_recordMax = 100;
};

} // namespace narute
