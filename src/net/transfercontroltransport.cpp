/*
 * Fetches one URL through libcurl via CurlTransfer. It fills in the agent, the no-cache headers
 * and https-only redirects, then picks a proxy. A proxy named in the settings is parsed and used
 * as an HTTP proxy. Otherwise useSystemProxy asks Qt's system proxy lookup and copies the first
 * usable answer into the transfer. The transfer then runs under the limits and its HttpFetch is
 * returned unchanged.
 */
#include "transfercontroltransport.h"

#include "net/curltransfer.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QUrl>

#include <utility>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// The first entry of the system's proxy answer that can carry an HTTP
// request, as Qt's own HTTP client would pick it. False when none can.
bool useSystemProxy(CurlTransfer &transfer)
{
    const QString trimmed = transfer.url.trimmed();
    const QUrl address(trimmed.contains(u"://"_s) ? trimmed : u"http://"_s + trimmed);
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(address));
    if (proxies.isEmpty())
        return true; // the transfer's default: direct
    // Entries are tried in order and the first HTTP or SOCKS5 proxy, or NoProxy, wins. For
    // [HttpCachingProxy, NoProxy] the caching entry is skipped and the request goes direct.
    for (const QNetworkProxy &proxy : proxies) {
        switch (proxy.type()) {
        case QNetworkProxy::NoProxy:
            transfer.proxy = CurlTransfer::Proxy::Direct;
            return true;
        case QNetworkProxy::HttpProxy:
        case QNetworkProxy::Socks5Proxy:
            transfer.proxy = CurlTransfer::Proxy::Named;
            transfer.proxyAddress = ProxyAddress{proxy.hostName(), proxy.port()};
            // A SOCKS5 answer keeps its host and port and is marked so the transfer speaks SOCKS
            // to it. Credentials from the system answer are passed along, empty when it gave none.
            transfer.socksProxy = proxy.type() == QNetworkProxy::Socks5Proxy;
            transfer.proxyUser = proxy.user();
            transfer.proxyPassword = proxy.password();
            return true;
        default:
            break;
        }
    }
    // Reached only when the list held entries and none was NoProxy, HTTP or SOCKS5.
    return false;
}

} // namespace

TransferControlTransport::TransferControlTransport(ProxySetting proxy, TransportLimits limits)
    : m_proxy(std::move(proxy))
    , m_limits(limits)
{
}

HttpFetch TransferControlTransport::fetch(const QString &url)
{
    CurlTransfer transfer;
    transfer.url = url;
    transfer.keepHttpsOnRedirect = true;
    transfer.userAgent = QByteArrayLiteral("Mozilla/5.0");
    transfer.headerLines = {
        QByteArrayLiteral("Cache-Control: no-cache"),
        QByteArrayLiteral("Pragma: no-cache"),
        QByteArrayLiteral("Accept:"), // no accepted types named; drop libcurl's "*/*"
    };

    if (m_proxy.namesProxy()) {
        const std::optional<ProxyAddress> address = parseProxyAddress(m_proxy.server);
        if (!address)
            return HttpFetch::failure(u"The proxy server \"%1\" is not a valid address."_s.arg(m_proxy.server));
        transfer.proxy = CurlTransfer::Proxy::Named;
        transfer.proxyAddress = *address;
    } else if (!useSystemProxy(transfer)) {
        return HttpFetch::failure(u"The system's proxy settings offer no proxy for \"%1\"."_s.arg(url));
    }
    return transfer.perform(m_limits);
}

} // namespace narute
