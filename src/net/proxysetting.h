#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace narute {

// The user's proxy choice as the network settings hold it: the switch and
// the server text "host" or "host:port".
struct ProxySetting
{
    bool enabled = false;
    QString server;

    // True when a proxy is to be named: the switch is on and there is a text.
    // With the switch on and no text, each mode behaves as with it off.
    bool namesProxy() const { return enabled && !server.trimmed().isEmpty(); }
};

struct ProxyAddress
{
    QString host;
    quint16 port = 80;
};

// Reads "host", "host:port", "[v6]:port", each optionally behind "http://".
// Without a port the proxy listens on 80, as HTTP proxies classically do.
// Returns nothing for an empty text, another scheme, a path, or a bad port.
std::optional<ProxyAddress> parseProxyAddress(QStringView text);

} // namespace narute
