#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace narute {

// The bytes a transport gives libcurl for a URL. Printable ASCII goes as it
// stands, so the caller's percent-escapes reach the server exactly; anything
// else (blanks, control characters, non-ASCII) is escaped as UTF-8.
QByteArray urlBytes(const QString &url);

// Where a request goes: scheme, host and port (the scheme's default when the
// URL names none), and any user information, which a link of the service
// never carries. Read with libcurl's own parser, so the answer is the one the
// transport acts on; a URL without a scheme is http, as the transports take it.
struct UrlOrigin
{
    QByteArray scheme;
    QByteArray host;
    QByteArray port;
    QByteArray userInfo;

    bool operator==(const UrlOrigin &) const = default;
};

// Nothing when the text is not a URL libcurl would request.
std::optional<UrlOrigin> urlOrigin(QByteArrayView url);

// Whether url goes to the scheme, host and port of reference (and carries no
// other user information). False when either is not a usable URL.
bool sameOrigin(const QString &url, const QString &reference);

} // namespace narute
