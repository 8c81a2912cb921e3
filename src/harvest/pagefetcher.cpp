/*
 * Sends each page request of a download, with the pacing step before it, and retries while the
 * service asks for a wait. It decodes the answer from CP932 and shows the connection error.
 * beginRun must come first: without a transport and host, Get_HtmlData returns an empty page.
 * beginRun turns service waits off and endRun clears m_now, so setServiceWaits has to follow each
 * beginRun. m_inetCount is never reset, so the cadence continues across downloads.
 */
#include "pagefetcher.h"

#include "pacing.h"
#include "runhost.h"
#include "servicewait.h"

#include "io/cp932.h"

using namespace Qt::StringLiterals;

namespace narute {

QString connectionErrorText(qint32 connCount)
{
    return u"データを取得できませんでした。接続カウント="_s + QString::number(connCount) + u"\r\n"_s
        + u"タウンページへの接続が出来ないか、ネットワークが途中で切れた可能性があります。\r\n\r\n"_s
        + u"他の作業やインターネットの閲覧を中断して、再度実行をしてみてください。\r\n\r\n"_s
        + u"また、iタウンページへの接続エラーと思われる場合は、ルータを再起動されるか、２４時間以上経過してからご利用を再開してください。\r\n"_s
        + u"※対処方法については、ヘルプの「iタウンページへ接続できない場合について」をご覧ください。"_s;
}

QString connectionErrorTitle()
{
    return u"データ取得エラー"_s;
}

void PageFetcher::beginRun(std::unique_ptr<PageTransport> transport, NetMode netMode, bool highSpeed,
                           const QString &baseAddress, RunHost &host)
{
    m_transport = std::move(transport);
    m_mode = netMode;
    m_highSpeed = highSpeed;
    m_root = baseAddress + u"/"_s;
    m_host = &host;
    // m_inetCount is left as it is; only the per-download figures are reset.
    m_connCount = 0;
    m_pausedMs = 0;
    m_pauseFactor = 1;
    m_counts = {};
    m_serviceWaits = false;
    m_stop = nullptr;
}

void PageFetcher::endRun()
{
    m_transport.reset();
    m_host = nullptr;
    m_afterRequest = nullptr;
    m_now = nullptr;
}

void PageFetcher::setServiceWaits(bool enabled, const std::atomic<bool> *stop, std::function<QDateTime()> now)
{
    m_serviceWaits = enabled;
    m_stop = stop;
    m_now = std::move(now);
}

void PageFetcher::pause(qint64 milliseconds)
{
    // Only positive lengths pause; the total includes the service's waits.
    if (milliseconds > 0) {
        m_pausedMs += milliseconds;
        m_host->pause(int(milliseconds));
    }
}

qint64 PageFetcher::pacingBefore(qint32 inetCount) const
{
    // Uses the current factor, so estimates lengthen once a wait has raised it.
    return pacingStep(m_mode, m_highSpeed, inetCount).pausesMs() * m_pauseFactor;
}

HttpFetch PageFetcher::request(const QString &url)
{
    // Every request, the root fetch included, is counted and triggers the callback.
    HttpFetch fetched = m_transport->fetch(url);
    m_counts.count(fetched);
    if (m_afterRequest)
        m_afterRequest();
    return fetched;
}

HttpFetch PageFetcher::fetchWhenServed(const QString &url, bool &stopped)
{
    // Retry 0 is the first request, so up to kServiceRetries + 1 requests go out before the
    // failure.
    for (int retry = 0;; ++retry) {
        HttpFetch fetched = request(url);
        if (!m_serviceWaits)
            return fetched;
        const std::optional<ServiceWait> wait =
            serviceWaitOf(fetched, fetched.ok ? cp932::decode(fetched.body) : QString(), m_now());
        if (!wait)
            return fetched;
        if (retry == kServiceRetries) {
            m_host->appendLog(u"サービスが混雑しているため、%1回再試行しても読めませんでした（%2）: %3"_s.arg(
                kServiceRetries).arg(wait->reason.left(80), url));
            return HttpFetch::failure(u"The service stayed busy: "_s + wait->reason);
        }
        // Never shorter after such an answer: the factor only grows.
        m_pauseFactor = kPauseFactorAfterWait;
        ++m_counts.serviceWaits;
        m_host->appendLog(u"サービスが混雑しているため、%1秒待って再試行します（%2、%3回目）: %4"_s.arg(
            QString::number(double(wait->ms) / 1000.0), wait->reason.left(80), QString::number(retry + 1), url));
        if (m_afterRequest)
            m_afterRequest();
        pause(wait->ms);
        // The stop flag is looked at only once the pause is over.
        if (m_stop && m_stop->load()) {
            stopped = true;
            return HttpFetch::failure(u"Stopped while waiting for the service."_s);
        }
    }
}

PageFetcher::Page PageFetcher::Get_HtmlData(const QString &url)
{
    // Counted on every call, even those that return early or fail.
    ++m_connCount;
    Page page;
    if (!m_transport || !m_host)
        return page;

    if (m_mode == NetMode::Unknown) {
        // A mode the settings do not know reads nothing.
        ++m_inetCount;
        return page;
    }
    const PacingStep step = pacingStep(m_mode, m_highSpeed, m_inetCount);
    pause(qint64(step.shortPauseMs) * m_pauseFactor);
    if (step.fetchRoot)
        request(m_root);
    pause(qint64(step.longPauseMs) * m_pauseFactor);
    if (step.yieldAfter)
        m_host->yieldPoint();

    HttpFetch fetched = fetchWhenServed(url, page.stopped);
    if (page.stopped)
        return page;
    // A mode B answer outside 200–399 becomes an empty page, but it still counts toward
    // m_inetCount below.
    if (m_mode == NetMode::B && fetched.ok && (fetched.status < 200 || fetched.status > 399))
        fetched.body.clear();
    // Mode C reads nothing on a failure and says nothing: the caller sees an
    // empty page.
    if (m_mode == NetMode::C && !fetched.ok) {
        // In mode C a failure advances the cadence; in the other modes a failure does not.
        ++m_inetCount;
        return page;
    }

    if (!fetched.ok) {
        m_host->prompt(Prompt{connectionErrorText(m_connCount), connectionErrorTitle(), PromptIcon::Critical,
                              PromptButtons::Ok});
        page.failureShown = true;
        return page;
    }
    page.text = cp932::decode(fetched.body);
    ++m_inetCount;
    return page;
}

} // namespace narute
