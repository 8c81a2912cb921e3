#pragma once

#include "net/httpfetch.h"
#include "net/proxysetting.h"
#include "net/transportlimits.h"

#include <QString>

#include <memory>

namespace narute {

// One way of fetching a page: a single GET, one attempt, blocking the calling
// thread until the response is complete or a limit is hit. Implementations
// keep no connection or cookie state between calls, so one object may be used
// from any one thread at a time.
class PageTransport
{
public:
    virtual ~PageTransport() = default;

    virtual HttpFetch fetch(const QString &url) = 0;
};

// The transport of a communication mode: 0 the transfer control (mode A),
// 1 WinHttp_Get (mode B), 2 Inet_Open + Inet_Request (mode C). Any other mode
// fetches nothing: every call succeeds with an empty body and sends nothing.
std::unique_ptr<PageTransport> makePageTransport(int netMode, const ProxySetting &proxy,
                                                 const TransportLimits &limits = {});

} // namespace narute
