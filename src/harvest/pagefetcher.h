#pragma once

#include "base/netmode.h"
#include "net/pagetransport.h"

#include <QString>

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

    struct Page
    {
        QString text;              // empty when nothing could be read
        bool failureShown = false; // the connection error message was shown
    };

    // Fetches one page; one attempt, no retry.
    Page Get_HtmlData(const QString &url);

    // Successful requests since the program started; drives the cadence.
    qint32 InetCount() const { return m_inetCount; }
    // Requests made in the current download.
    qint32 ConnCount() const { return m_connCount; }

    // The pauses the pacing puts before the request made once inetCount
    // requests have succeeded, in the current mode and speed.
    qint64 pacingBefore(qint32 inetCount) const;
    // Pacing pauses asked for in the current download.
    qint64 pausedMs() const { return m_pausedMs; }

private:
    void pause(int milliseconds);

    std::unique_ptr<PageTransport> m_transport;
    RunHost *m_host = nullptr;
    QString m_root;
    NetMode m_mode = NetMode::A;
    bool m_highSpeed = false;
    qint32 m_inetCount = 0;
    qint32 m_connCount = 0;
    qint64 m_pausedMs = 0;
};

} // namespace narute
