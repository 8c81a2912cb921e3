#pragma once

#include "net/urlorigin.h"

#include <QByteArray>

#include <curl/curl.h>

#include <optional>

namespace narute {

// What one transfer collects and checks while libcurl runs it, through the
// handle's callbacks: the body up to its cap, the response header, redirects
// that would leave the origin, and a request libcurl would send twice.
class CurlExchange
{
public:
    CurlExchange(CURL *handle, std::optional<UrlOrigin> origin, qint64 bodyCap);

    // Points the handle's body, header and request callbacks at this object.
    CURLcode attach();

    QByteArray takeBody() { return std::move(m_body); }
    bool overflowed() const { return m_overflowed; }
    // Whether the header of the last response ended with its blank line.
    // libcurl reports success when the connection closes after the status
    // line, in the middle of the header, which would make a broken answer an
    // empty page.
    bool headerComplete() const { return m_headerComplete; }
    // A redirect's target is resolved the way libcurl resolves it, and one
    // that leads to another scheme, host or port stops the transfer before
    // libcurl follows it.
    bool leftOrigin() const { return m_leftOrigin; }
    // libcurl sends a request again by itself, over a new connection, when a
    // reused connection closes before any byte of the answer; the server may
    // have read it all the same, so the transfer stops instead, before that
    // connection is made.
    bool resendRefused() const { return m_resendRefused; }
    // The last response's Retry-After header as sent.
    const QByteArray &retryAfter() const { return m_retryAfter; }

private:
    static size_t writeBody(char *data, size_t size, size_t count, void *userData);
    static size_t watchHeader(char *data, size_t size, size_t count, void *userData);
    static int beforeRequest(void *userData, char *, char *, int, int);
    static int beforeConnecting(void *userData, curl_socket_t, curlsocktype);
    bool redirectStaysOnOrigin(QByteArrayView location) const;

    CURL *m_handle;
    std::optional<UrlOrigin> m_origin;
    qint64 m_cap;
    QByteArray m_body;
    bool m_overflowed = false;
    bool m_headerComplete = false;
    int m_status = 0;
    QByteArray m_retryAfter;
    bool m_leftOrigin = false;
    bool m_awaitingAnswer = false;
    bool m_resendRefused = false;
};

} // namespace narute
