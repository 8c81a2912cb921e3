#pragma once

#include "net/httpfetch.h"
#include "net/proxysetting.h"
#include "net/transportlimits.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace narute {

class KeptConnection;

// One request over libcurl; the shared core of the three modes. Each follows
// redirects (bounded) that keep the URL's scheme, host and port, fails on one
// that leads elsewhere, accepts http and https only, sends the URL's own
// scheme, host and port, and hands back the body unconverted.
//
// The request target goes out byte for byte as given: escapes are not
// rewritten and dot segments are not resolved. Without a kept connection
// every request, redirects included, goes over a connection of its own that
// is closed afterwards. With one, the connection the server leaves open
// serves the next request, and one the server closed is opened afresh before
// the request goes out. Either way one request made is at most one request
// on the wire: a request that a reused connection lost without an answer is
// a failure, never sent again. A response whose header never ends is a
// failure, not an empty page.
struct CurlTransfer
{
    enum class Proxy {
        Direct,       // no proxy, whatever the environment says
        Environment,  // libcurl's http_proxy / https_proxy / all_proxy / no_proxy
        Named,        // the address below, for every host
    };

    QString url;
    Proxy proxy = Proxy::Direct;
    ProxyAddress proxyAddress;
    bool socksProxy = false;          // Named: SOCKS5, host names resolved by the proxy
    QString proxyUser;                // Named: sent when not empty
    QString proxyPassword;
    bool http10 = false;              // otherwise HTTP/1.1
    bool keepHttpsOnRedirect = false; // from an https address, follow https redirects only
    QByteArray userAgent;             // empty: libcurl sends none
    QList<QByteArray> headerLines;    // "Name: value", sent as given
    std::optional<QByteArray> postBody;

    // Blocks until the response is complete or a limit is hit. Safe to call
    // from any thread; libcurl is initialised once per process on first use.
    // kept, when given, is the connection to go over and to leave open.
    HttpFetch perform(const TransportLimits &limits, KeptConnection *kept = nullptr) const;
};

} // namespace narute
