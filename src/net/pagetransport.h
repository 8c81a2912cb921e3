#pragma once

#include "base/netmode.h"
#include "net/httpfetch.h"
#include "net/proxysetting.h"
#include "net/transportlimits.h"

#include <QString>

#include <memory>

namespace narute {

// One way of fetching a page: a single GET, one attempt, blocking the calling
// thread until the response is complete or a limit is hit. Implementations
// keep no cookie state between calls; mode B keeps its connection open for
// the next call. One object may be used from any one thread at a time.
class PageTransport
{
public:
    virtual ~PageTransport() = default;

    virtual HttpFetch fetch(const QString &url) = 0;
};

// The transport of a communication mode: the transfer control (mode A),
// WinHttp_Get (mode B), Inet_Open + Inet_Request (mode C). An unknown mode
// fetches nothing: every call succeeds with an empty body and sends nothing.
std::unique_ptr<PageTransport> makePageTransport(NetMode netMode, const ProxySetting &proxy,
                                                 const TransportLimits &limits = {});

} // namespace narute
