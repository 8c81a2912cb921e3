#pragma once

#include "runstatistics.h"

#include "base/netmode.h"
#include "net/pagetransport.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace narute {

class RunHost;

// The message shown when a page cannot be fetched.
QString connectionErrorText(qint32 connCount);
QString connectionErrorTitle();

// Every page request of a download goes through here (Get_HtmlData): the
// pauses and the periodic turn to the service's root page that keep the
// requests polite, the transport of the communication mode, and the
// connection error message. One fetcher lives as long as the program, so the
// request cadence carries on from one download to the next.
class PageFetcher
{
public:
    // Starts a download: the transport and mode to use, the pause lengths,
    // and the host that pauses and shows messages. Resets ConnCount.
    void beginRun(std::unique_ptr<PageTransport> transport, NetMode netMode, bool highSpeed,
                  const QString &baseAddress, RunHost &host);
    void endRun();

    // Waiting when the service asks (off unless set after beginRun): a 429
    // or 503 answer or the busy page makes the fetch wait as asked, through
    // the host's pause, and ask for the page again, up to kServiceRetries
    // times; the pacing's pauses are longer for the rest of the run. A set
    // stop flag ends the waiting. now gives the time a Retry-After date is
    // measured from.
    void setServiceWaits(bool enabled, const std::atomic<bool> *stop,
                         std::function<QDateTime()> now = &QDateTime::currentDateTimeUtc);
    // Called after every request of the run, once its counts are updated.
    void setAfterRequest(std::function<void()> afterRequest) { m_afterRequest = std::move(afterRequest); }

    struct Page
    {
        QString text;              // empty when nothing could be read
        bool failureShown = false; // the connection error message was shown
        bool stopped = false;      // a stop ended a wait the service asked for
    };

    // Fetches one page; one attempt, unless the service asks for a wait.
    Page Get_HtmlData(const QString &url);

    // Successful requests since the program started; drives the cadence.
    qint32 InetCount() const { return m_inetCount; }
    // Requests made in the current download.
    qint32 ConnCount() const { return m_connCount; }

    // The pauses the pacing puts before the request made once inetCount
    // requests have succeeded, in the current mode and speed.
    qint64 pacingBefore(qint32 inetCount) const;
    // Pauses asked for in the current download, the service's waits included.
    qint64 pausedMs() const { return m_pausedMs; }
    // What the pacing's pauses are multiplied by: 1, more once the service
    // asked for a wait in this run.
    int pauseFactor() const { return m_pauseFactor; }
    // The requests of the current download.
    const FetchCounts &counts() const { return m_counts; }

private:
    void pause(qint64 milliseconds);
    HttpFetch request(const QString &url);
    // The page, asked for again as long as the service asks for a wait and
    // the retries last; a failure once they are spent.
    HttpFetch fetchWhenServed(const QString &url, bool &stopped);

    std::unique_ptr<PageTransport> m_transport;
    RunHost *m_host = nullptr;
    QString m_root;
    NetMode m_mode = NetMode::A;
    bool m_highSpeed = false;
    qint32 m_inetCount = 0;
    qint32 m_connCount = 0;
    qint64 m_pausedMs = 0;
    int m_pauseFactor = 1;
    FetchCounts m_counts;
    bool m_serviceWaits = false;
    const std::atomic<bool> *m_stop = nullptr;
    std::function<QDateTime()> m_now;
    std::function<void()> m_afterRequest;
};

} // namespace narute
