/*
 * Builds mode C sessions as a CurlTransfer template that holds the proxy choice, HTTP/1.0, the
 * user agent and the fixed headers. Each request copies the template, sets the URL and, if there
 * is form data, a POST body, then performs it without a kept connection. Inet_Request turns the
 * HttpFetch into a byte count and returns 0 for any failure.
 */
#include "inetsessionstate.h"

#include "net/urlencode.h"

#include <limits>
#include <utility>

namespace narute {

InetSessionState::InetSessionState(CurlTransfer prototype, TransportLimits limits)
    : m_prototype(std::move(prototype))
    , m_limits(limits)
{
}

HttpFetch InetSessionState::request(const QString &url, const QString &formData) const
{
    // Works on a copy, so the form headers added here never build up on the template.
    CurlTransfer transfer = m_prototype;
    transfer.url = url;
    // Empty form data means a GET.
    if (!formData.isEmpty()) {
        transfer.headerLines.append(QByteArrayLiteral("Content-Type: application/x-www-form-urlencoded"));
        transfer.postBody = Url_Encode(formData).toLatin1();
    }
    return transfer.perform(m_limits);
}

InetSessionHandle Inet_Open(QStringView proxyText, const TransportLimits &limits)
{
    CurlTransfer prototype;
    // Text that is only whitespace also falls back to the environment's proxy settings.
    if (proxyText.trimmed().isEmpty()) {
        prototype.proxy = CurlTransfer::Proxy::Environment;
    } else {
        const std::optional<ProxyAddress> address = parseProxyAddress(proxyText);
        // A text that does not parse gives a null handle, and the caller has to check for it.
        if (!address)
            return nullptr;
        prototype.proxy = CurlTransfer::Proxy::Named;
        prototype.proxyAddress = *address;
    }
    prototype.http10 = true;
    prototype.userAgent =
        QByteArrayLiteral("Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 1.1.4322)");
    prototype.headerLines = {
        QByteArrayLiteral("Cookie: AJIMDOBA = KCZT_Y_ZNQRDA"),
        QByteArrayLiteral("Pragma: no-cache"),
        QByteArrayLiteral("Cache-Control: no-cache"),
        // The request names no accepted types; drop libcurl's "Accept: */*".
        QByteArrayLiteral("Accept:"),
    };
    return InetSessionHandle(new InetSessionState(std::move(prototype), limits));
}

void Inet_Close(InetSessionHandle &session)
{
    session.reset();
}

qint32 Inet_Request(const InetSessionState *session, const QString &url, const QString & /*user*/,
                    const QString & /*password*/, const QString &formData, QByteArray &bytes)
{
    bytes.clear();
    if (!session || url.isEmpty())
        return 0;
    HttpFetch result = session->request(url, formData);
    // A body longer than a qint32 can count is treated as a failure, because its length could not
    // be returned.
    if (!result.ok || result.body.size() > std::numeric_limits<qint32>::max())
        return 0;
    bytes = std::move(result.body);
    return static_cast<qint32>(bytes.size());
}

} // namespace narute
