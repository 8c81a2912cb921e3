#pragma once

#include "net/pagetransport.h"

namespace narute {

// Mode A: one GET over QNetworkAccessManager, made on the calling thread and
// waited for on a local event loop, so it works on a worker thread that runs
// no event loop of its own (QCoreApplication must exist).
//
// Through the named proxy when the setting names one, otherwise through the
// system's proxy configuration (the proxy environment variables on Linux).
// Redirects are followed as long as they do not leave https for http, up to
// the limit. Qt's own user agent is sent. The URL goes out in QUrl's
// normalised form, which may write an escaped unreserved character plainly
// ("%41" as "A"); servers read both alike.
//
// An HTTP error status is a success: the body that came with it is returned
// and status says which it was, as the old control handed back whatever
// document the server sent. Only a transport failure (nothing listening,
// broken connection, timeout, body over the cap, unusable address or proxy
// text) is a failure. The body is the raw bytes, for cp932::decode.
class QnamTransport final : public PageTransport
{
public:
    QnamTransport(ProxySetting proxy, TransportLimits limits);

    HttpFetch fetch(const QString &url) override;

private:
    ProxySetting m_proxy;
    TransportLimits m_limits;
};

} // namespace narute
