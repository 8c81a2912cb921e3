#pragma once

#include "net/pagetransport.h"

namespace narute {

// Mode A, in the place of the old Internet transfer control: one HTTP/1.1
// GET over libcurl with the agent "Mozilla/5.0" and the no-cache headers, so
// no cache on the way answers in the server's place.
//
// Through the named proxy when the setting names one, otherwise through the
// proxy that the system's configuration gives for the address (Qt's system
// proxy lookup: the desktop settings or the proxy environment variables).
// Redirects are followed up to the limit, but never from https to http.
// The target goes out exactly as given, and one fetch is one request on the
// wire: a broken connection is a failure, never a reason to send again.
//
// An HTTP error status is a success: the body that came with it is returned
// and status says which it was, as the old control handed back whatever
// document the server sent. Only a transport failure (nothing listening,
// broken connection, timeout, body over the cap, unusable address or proxy
// text) is a failure. The body is the raw bytes, for cp932::decode.
class TransferControlTransport final : public PageTransport
{
public:
    TransferControlTransport(ProxySetting proxy, TransportLimits limits);

    HttpFetch fetch(const QString &url) override;

private:
    ProxySetting m_proxy;
    TransportLimits m_limits;
};

} // namespace narute
