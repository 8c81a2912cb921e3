#pragma once

#include "net/httpfetch.h"
#include "net/proxysetting.h"
#include "net/transportlimits.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace narute {

// One request over a fresh libcurl easy handle; the shared core of modes B
// and C. Both follow redirects (bounded), accept http and https only, send
// the URL's own scheme, host and port, and hand back the body unconverted.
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
    bool http10 = false;
    QByteArray userAgent;            // empty: libcurl sends none
    QList<QByteArray> headerLines;   // "Name: value", sent as given
    std::optional<QByteArray> postBody;

    // Blocks until the response is complete or a limit is hit. Safe to call
    // from any thread; libcurl is initialised once per process on first use.
    HttpFetch perform(const TransportLimits &limits) const;
};

} // namespace narute
