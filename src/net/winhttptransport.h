#pragma once

#include "net/keptconnection.h"
#include "net/pagetransport.h"

namespace narute {

// Mode B: one GET over libcurl, an HTTP/1.1 request. Through the named
// proxy when the setting names one, otherwise direct (proxy environment
// variables are not used). No user agent of its own; redirects are followed.
// Given a kept connection, the request goes over the connection the server
// left open after the one before (see CurlTransfer).
//
// Status rule: a final status below 200 or above 399 gives success with an
// EMPTY body; 200 to 399 gives the body. A transport failure (nothing
// listening, broken connection, timeout, body over the cap, unusable proxy
// text) is a failure, never a page. The body is the raw bytes: decode them
// with cp932::decode, as for the other modes.
HttpFetch WinHttp_Get(const QString &url, const ProxySetting &proxy, const TransportLimits &limits = {},
                      KeptConnection *kept = nullptr);

// Mode B as a page transport: its requests share one persistent connection
// as long as the server keeps it open, on the thread that uses it.
class WinHttpTransport final : public PageTransport
{
public:
    WinHttpTransport(ProxySetting proxy, TransportLimits limits);

    HttpFetch fetch(const QString &url) override;

private:
    ProxySetting m_proxy;
    TransportLimits m_limits;
    KeptConnection m_connection;
};

} // namespace narute
