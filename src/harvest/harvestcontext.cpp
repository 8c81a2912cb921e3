#include "harvestcontext.h"

#include "areapaging.h"
#include "runhost.h"

using namespace Qt::StringLiterals;

namespace narute {

HarvestContext::HarvestContext(PageFetcher &fetcher, RunHost &host, NetMode netMode)
    : m_fetcher(fetcher), m_host(host), m_netMode(netMode)
{
}

void HarvestContext::resetRecordBar(int maximum)
{
    m_recordMax = maximum;
    m_host.setBar(ProgressBar::Record, m_recordMax, 0);
}

void HarvestContext::growRecordBar(int by)
{
    m_recordMax += by;
}

void HarvestContext::yieldPoint()
{
    m_host.yieldPoint();
}

void HarvestContext::recordProgress(int counter)
{
    m_host.setLabel(ProgressLabel::Count, QString::number(counter) + u"/"_s + QString::number(m_recordMax));
    m_host.setBar(ProgressBar::Record, m_recordMax, counter);
}

QString HarvestContext::walkGroup(GroupWalk walk, const QString &url, int &counter, const QString &prefecture,
                                  const QString &city, const QString &searchWord)
{
    return walkGroupPages(*this, walk, url, counter, prefecture, city, searchWord);
}

void HarvestContext::Err_Report(const QString &description, const QString &tag, const QString &checkpoint,
                                const QString &url)
{
    m_host.Err_Report(description, tag, checkpoint, url);
}

} // namespace narute
