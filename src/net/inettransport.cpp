/*
 * Opens a fresh session for each fetch, makes one request over it and drops the session when the
 * fetch returns.
 */
#include "inettransport.h"

#include "net/inetsessionstate.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace narute {

InetTransport::InetTransport(ProxySetting proxy, TransportLimits limits)
    : m_proxy(std::move(proxy))
    , m_limits(limits)
{
}

HttpFetch InetTransport::fetch(const QString &url)
{
    // When the switch is off, the stored server text is ignored.
    const QString proxyText = m_proxy.enabled ? m_proxy.server : QString();
    const InetSessionHandle session = Inet_Open(proxyText, m_limits);
    if (!session)
        return HttpFetch::failure(u"The proxy server \"%1\" is not a valid address."_s.arg(proxyText));
    return session->request(url);
}

} // namespace narute
