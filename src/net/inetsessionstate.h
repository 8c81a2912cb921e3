#pragma once

#include "net/curltransfer.h"
#include "net/httpfetch.h"
#include "net/transportlimits.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

namespace narute {

// Mode C: a session opened with a proxy choice, and requests over it.
//
// Every request is an HTTP/1.0 GET to the URL's own scheme, host and port
// (port 80 when an http URL names none), with the user agent
// "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 1.1.4322)",
// the header "Cookie: AJIMDOBA = KCZT_Y_ZNQRDA" and the no-cache headers, so
// no cache on the way answers in the server's place. The response status is
// not looked at: an error page's body is returned like any other. Redirects
// are followed. The body comes back as the bytes received.
//
// The caller keeps the handle Inet_Open gives (the run's session), replaces
// it before a request and closes it with Inet_Close at the periodic renewal.
// A session holds no connection, only the choice of proxy and limits, so
// replacing it costs nothing, and requests over it never share state.
class InetSessionState
{
public:
    // One request. With form data it is a POST of Url_Encode(formData) as
    // application/x-www-form-urlencoded instead of a GET.
    HttpFetch request(const QString &url, const QString &formData = {}) const;

private:
    friend std::unique_ptr<InetSessionState> Inet_Open(QStringView proxyText, const TransportLimits &limits);

    InetSessionState(CurlTransfer prototype, TransportLimits limits);

    CurlTransfer m_prototype;
    TransportLimits m_limits;
};

using InetSessionHandle = std::unique_ptr<InetSessionState>;

// An empty proxy text uses the system's proxy settings (libcurl's http_proxy,
// https_proxy, all_proxy and no_proxy variables); any other text names the
// proxy "host[:port]" for every host, without a bypass list. Returns no
// session when the text is not a usable proxy address.
InetSessionHandle Inet_Open(QStringView proxyText, const TransportLimits &limits = {});

// Closes the session, if there is one; the handle is empty afterwards.
void Inet_Close(InetSessionHandle &session);

// One request over the session. Fills bytes with the body as received and
// returns its length. Returns 0 with bytes empty when there is no session or
// no URL (nothing is sent), when the request fails (including a timeout or a
// body over the cap), or when the body is empty. user and password are not
// sent: requests always go without credentials.
qint32 Inet_Request(const InetSessionState *session, const QString &url, const QString &user,
                    const QString &password, const QString &formData, QByteArray &bytes);

} // namespace narute
