#include "pagefetcher.h"

#include "pacing.h"
#include "runhost.h"

#include "net/cp932.h"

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
    m_connCount = 0;
    m_pausedMs = 0;
}

void PageFetcher::endRun()
{
    m_transport.reset();
    m_host = nullptr;
}

void PageFetcher::pause(int milliseconds)
{
    if (milliseconds > 0) {
        m_pausedMs += milliseconds;
        m_host->pause(milliseconds);
    }
}

qint64 PageFetcher::pacingBefore(qint32 inetCount) const
{
    return pacingStep(m_mode, m_highSpeed, inetCount).pausesMs();
}

PageFetcher::Page PageFetcher::Get_HtmlData(const QString &url)
{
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
    pause(step.shortPauseMs);
    if (step.fetchRoot)
        m_transport->fetch(m_root);
    pause(step.longPauseMs);
    if (step.yieldAfter)
        m_host->yieldPoint();

    HttpFetch fetched = m_transport->fetch(url);
    if (m_mode == NetMode::B && fetched.ok && (fetched.status < 200 || fetched.status > 399))
        fetched.body.clear();
    // Mode C reads nothing on a failure and says nothing: the caller sees an
    // empty page.
    if (m_mode == NetMode::C && !fetched.ok) {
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
