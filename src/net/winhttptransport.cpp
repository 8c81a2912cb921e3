/*
 * Runs mode B: a libcurl GET through CurlTransfer, optionally reusing a kept connection.
 * WinHttp_Get sets a proxy only when one is named, then runs the transfer. It clears the body of
 * any successful answer whose status is outside 200–399. WinHttpTransport stores the settings and
 * one KeptConnection, and passes that connection to every fetch so later requests can reuse the
 * socket.
 */
#include "winhttptransport.h"

#include "net/curltransfer.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace narute {

HttpFetch WinHttp_Get(const QString &url, const ProxySetting &proxy, const TransportLimits &limits,
                      KeptConnection *kept)
{
    CurlTransfer transfer;
    transfer.url = url;
    if (proxy.namesProxy()) {
        const std::optional<ProxyAddress> address = parseProxyAddress(proxy.server);
        if (!address)
            return HttpFetch::failure(u"The proxy server \"%1\" is not a valid address."_s.arg(proxy.server));
        // Without a named proxy the transfer keeps its default, which is direct.
        transfer.proxy = CurlTransfer::Proxy::Named;
        transfer.proxyAddress = *address;
    }

    HttpFetch result = transfer.perform(limits, kept);
    // Only successful transfers are touched. A 404 comes back ok with status 404 and an empty
    // body, while a transport failure keeps its own result.
    if (result.ok && (result.status < 200 || result.status > 399))
        result.body.clear();
    return result;
}

WinHttpTransport::WinHttpTransport(ProxySetting proxy, TransportLimits limits)
    : m_proxy(std::move(proxy))
    , m_limits(limits)
{
}

HttpFetch WinHttpTransport::fetch(const QString &url)
{
    // The member connection outlives each call, which is what lets consecutive fetches share it.
    return WinHttp_Get(url, m_proxy, m_limits, &m_connection);
}

} // namespace narute
