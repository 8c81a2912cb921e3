/*
 * Turns proxy text into a host and port, and rejects anything more than an http address with an
 * optional port.
 */
#include "proxysetting.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace narute {

std::optional<ProxyAddress> parseProxyAddress(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return std::nullopt;

    const QString withScheme = trimmed.contains(u"://"_s) ? trimmed : u"http://"_s + trimmed;
    const QUrl url(withScheme, QUrl::StrictMode);
    // Only the http scheme is taken, with no user info, query or fragment, and a path of "/" at
    // most.
    if (!url.isValid() || url.scheme() != u"http"_s || url.host().isEmpty()
        || !url.userInfo().isEmpty() || (!url.path().isEmpty() && url.path() != u"/"_s)
        || url.hasQuery() || url.hasFragment())
        return std::nullopt;

    // Defaults to port 80 when the text names none.
    const int port = url.port(80);
    if (port <= 0 || port > 65535)
        return std::nullopt;
    return ProxyAddress{url.host(), static_cast<quint16>(port)};
}

} // namespace narute
