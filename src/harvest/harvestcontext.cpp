/*
 * Passes the run's yield and progress calls on to the run host, and keeps the record bar's maximum
 * itself so that each counter update shows as counter/maximum on the label and the bar.
 */
#include "harvestcontext.h"

#include "runhost.h"

using namespace Qt::StringLiterals;

namespace narute {

HarvestContext::HarvestContext(PageFetcher &fetcher, RunHost &host, NetMode netMode, QString baseAddress,
                               AcceptanceRules rules)
    : m_fetcher(fetcher)
    , m_host(host)
    , m_netMode(netMode)
    , m_baseAddress(std::move(baseAddress))
    , m_acceptance(rules)
{
}

void HarvestContext::yieldPoint()
{
    m_host.yieldPoint();
}

void HarvestContext::resetRecordBar(int maximum)
{
    m_recordMax = maximum;
    m_host.setBar(ProgressBar::Record, m_recordMax, 0);
}

void HarvestContext::growRecordBar(int by)
{
    // Only the stored maximum grows here; the bar takes the new maximum at the next recordProgress
    // call.
    m_recordMax += by;
}

void HarvestContext::recordProgress(int counter)
{
    m_host.setLabel(ProgressLabel::Count, QString::number(counter) + u"/"_s + QString::number(m_recordMax));
    m_host.setBar(ProgressBar::Record, m_recordMax, counter);
}

} // namespace narute
