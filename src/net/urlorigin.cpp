/*
 * Works out where a URL would send a request, using libcurl's own URL parser. urlBytes first turns
 * the text into the bytes a transport hands libcurl. urlOrigin parses those bytes into scheme,
 * host, port and user information. sameOrigin compares two URLs by those four parts.
 */
#include "urlorigin.h"

#include <curl/curl.h>

#include <memory>

namespace narute {
namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

std::optional<QByteArray> part(CURLU *url, CURLUPart which, unsigned int flags, bool mayBeMissing)
{
    char *text = nullptr;
    // libcurl allocates the returned text, so it must be freed with curl_free once copied.
    const CURLUcode rc = curl_url_get(url, which, &text, flags);
    if (rc != CURLUE_OK) {
        // A port, user or password the URL does not carry is an empty part. A scheme or host that
        // cannot be read makes the whole origin fail.
        if (mayBeMissing)
            return QByteArray();
        return std::nullopt;
    }
    QByteArray value(text);
    curl_free(text);
    return value;
}

} // namespace

QByteArray urlBytes(const QString &url)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : url.trimmed().toUtf8()) {
        const auto b = static_cast<unsigned char>(c);
        // Only 0x21–0x7E pass unchanged. "a b" becomes "a%20b", and "é" becomes its two UTF-8
        // bytes "%C3%A9". An existing "%41" is left as it is.
        if (b > 0x20 && b < 0x7F) {
            out.append(c);
        } else {
            out.append('%');
            out.append(kHex[b >> 4]);
            out.append(kHex[b & 0x0F]);
        }
    }
    return out;
}

std::optional<UrlOrigin> urlOrigin(QByteArrayView url)
{
    UrlHandle handle(curl_url(), &curl_url_cleanup);
    if (!handle)
        return std::nullopt;
    QByteArray text = url.toByteArray();
    // The transports default to http; libcurl's URL parser would guess https.
    if (!text.contains("://"))
        text.prepend("http://");
    if (curl_url_set(handle.get(), CURLUPART_URL, text.constData(), 0) != CURLUE_OK)
        return std::nullopt;
    const auto scheme = part(handle.get(), CURLUPART_SCHEME, 0, false);
    const auto host = part(handle.get(), CURLUPART_HOST, 0, false);
    const auto port = part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT, true);
    const auto user = part(handle.get(), CURLUPART_USER, 0, true);
    const auto password = part(handle.get(), CURLUPART_PASSWORD, 0, true);
    if (!scheme || !host || !port || !user || !password)
        return std::nullopt;
    UrlOrigin origin{scheme->toLower(), host->toLower(), *port, QByteArray()};
    if (!user->isEmpty() || !password->isEmpty())
        origin.userInfo = *user + ':' + *password;
    return origin;
}

bool sameOrigin(const QString &url, const QString &reference)
{
    const std::optional<UrlOrigin> a = urlOrigin(urlBytes(url));
    const std::optional<UrlOrigin> b = urlOrigin(urlBytes(reference));
    // Either URL failing to parse makes the answer false, even when both texts are equal.
    return a && b && *a == *b;
}

} // namespace narute
