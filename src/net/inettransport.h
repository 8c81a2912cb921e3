#pragma once

#include "net/pagetransport.h"

namespace narute {

// Mode C as a page transport: every fetch opens a fresh session (with the
// proxy text when the switch is on, otherwise the system's proxy settings)
// and makes one request over it; see inetsessionstate.h for the request itself.
// Unlike Inet_Request, a failure keeps its reason, and an empty body is a
// success with an empty body; a caller that wants the old "0 bytes, no
// message" treats both alike.
class InetTransport final : public PageTransport
{
public:
    InetTransport(ProxySetting proxy, TransportLimits limits);

    HttpFetch fetch(const QString &url) override;

private:
    ProxySetting m_proxy;
    TransportLimits m_limits;
};

} // namespace narute
