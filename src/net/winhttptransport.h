#pragma once

#include "net/pagetransport.h"

namespace narute {

// Mode B: one GET over libcurl. Through the named proxy when the setting
// names one, otherwise direct (proxy environment variables are not used).
// No user agent of its own; redirects are followed.
//
// Status rule: a final status below 200 or above 399 gives success with an
// EMPTY body; 200 to 399 gives the body. A transport failure (nothing
// listening, broken connection, timeout, body over the cap, unusable proxy
// text) is a failure, never a page. The body is the raw bytes: decode them
// with cp932::decode, as for the other modes.
HttpFetch WinHttp_Get(const QString &url, const ProxySetting &proxy,
                      const TransportLimits &limits = {});

class WinHttpTransport final : public PageTransport
{
public:
    WinHttpTransport(ProxySetting proxy, TransportLimits limits);

    HttpFetch fetch(const QString &url) override;

private:
    ProxySetting m_proxy;
    TransportLimits m_limits;
};

} // namespace narute
