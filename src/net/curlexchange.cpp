/*
 * Records what one libcurl transfer sends back and can stop it from inside libcurl's callbacks.
 * attach gives every static callback this object as its user data, so the object has to outlive
 * curl_easy_perform. watchHeader resets the per-response fields on each status line, so after
 * redirects they describe the last response only. beforeRequest and beforeConnecting share
 * m_awaitingAnswer with watchHeader: a status line clears it, so a new request or a new connection
 * while it is still set is libcurl sending the same request again.
 */
#include "curlexchange.h"

#include <algorithm>
#include <memory>

namespace narute {
namespace {

// Reads up to three characters after the first space: "HTTP/1.1 404 Not Found" gives 404. A line
// with no space, or with no digits there, gives 0.
int statusOf(QByteArrayView statusLine)
{
    const qsizetype space = statusLine.indexOf(' ');
    if (space < 0)
        return 0;
    const QByteArrayView code = statusLine.sliced(space + 1);
    // The min keeps a line that ends right after the space from reading past its end.
    return code.first(std::min<qsizetype>(3, code.size())).toInt();
}

} // namespace

CurlExchange::CurlExchange(CURL *handle, std::optional<UrlOrigin> origin, qint64 bodyCap)
    : m_handle(handle)
    , m_origin(std::move(origin))
    , m_cap(bodyCap)
{
}

CURLcode CurlExchange::attach()
{
    CURLcode rc = CURLE_OK;
    // Stops at the first option libcurl refuses and returns that code, skipping the options after
    // it.
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK)
            rc = curl_easy_setopt(m_handle, option, value);
    };
    void *self = this;
    set(CURLOPT_WRITEFUNCTION, &CurlExchange::writeBody);
    set(CURLOPT_WRITEDATA, self);
    set(CURLOPT_HEADERFUNCTION, &CurlExchange::watchHeader);
    set(CURLOPT_HEADERDATA, self);
    set(CURLOPT_PREREQFUNCTION, &CurlExchange::beforeRequest);
    set(CURLOPT_PREREQDATA, self);
    set(CURLOPT_SOCKOPTFUNCTION, &CurlExchange::beforeConnecting);
    set(CURLOPT_SOCKOPTDATA, self);
    return rc;
}

size_t CurlExchange::writeBody(char *data, size_t size, size_t count, void *userData)
{
    auto *exchange = static_cast<CurlExchange *>(userData);
    const size_t length = size * count;
    // With a cap of 100 and 90 bytes held, a 20-byte chunk makes 110, so nothing of it is kept and
    // the transfer stops. A chunk that reaches exactly the cap is accepted.
    if (exchange->m_body.size() + static_cast<qint64>(length) > exchange->m_cap) {
        exchange->m_overflowed = true;
        return 0; // anything but length stops the transfer with a write error
    }
    exchange->m_body.append(data, static_cast<qsizetype>(length));
    return length;
}

size_t CurlExchange::watchHeader(char *data, size_t size, size_t count, void *userData)
{
    auto *exchange = static_cast<CurlExchange *>(userData);
    const QByteArrayView line(data, static_cast<qsizetype>(size * count));
    // Every status line starts a new response, whether it is a redirect or the final answer, so
    // earlier values are cleared.
    if (line.startsWith("HTTP/")) {
        exchange->m_awaitingAnswer = false;
        exchange->m_headerComplete = false;
        exchange->m_status = statusOf(line);
        exchange->m_retryAfter.clear();
    } else if (line.size() > 12 && line.first(12).compare("retry-after:", Qt::CaseInsensitive) == 0) {
        // Keeps the value after the 12-character name, with the spaces and line end trimmed.
        exchange->m_retryAfter = line.sliced(12).trimmed().toByteArray();
    } else if (line == "\r\n" || line == "\n") {
        exchange->m_headerComplete = true;
    } else if (exchange->m_status >= 300 && exchange->m_status <= 399 && line.size() > 9
               && line.first(9).compare("location:", Qt::CaseInsensitive) == 0
               && !exchange->redirectStaysOnOrigin(line.sliced(9))) {
        exchange->m_leftOrigin = true;
        // The Location header is checked only in a 3xx response, before libcurl can act on it.
        return 0; // anything but the length stops the transfer
    }
    return size * count;
}

// Called before every request of the transfer, the first, each redirect's,
// and one that libcurl would send again; only the last comes while the one
// before has no answer.
int CurlExchange::beforeRequest(void *userData, char *, char *, int, int)
{
    auto *exchange = static_cast<CurlExchange *>(userData);
    // Still set means no status line has come since the last request went out.
    if (exchange->m_awaitingAnswer) {
        exchange->m_resendRefused = true;
        return CURL_PREREQFUNC_ABORT;
    }
    exchange->m_awaitingAnswer = true;
    return CURL_PREREQFUNC_OK;
}

// A new connection while a request has no answer is one to send it again
// over; the server is not even connected to.
int CurlExchange::beforeConnecting(void *userData, curl_socket_t, curlsocktype)
{
    auto *exchange = static_cast<CurlExchange *>(userData);
    if (!exchange->m_awaitingAnswer)
        return CURL_SOCKOPT_OK;
    exchange->m_resendRefused = true;
    return CURL_SOCKOPT_ERROR;
}

bool CurlExchange::redirectStaysOnOrigin(QByteArrayView location) const
{
    const char *current = nullptr;
    // With no origin to compare, or no current address to resolve against, the redirect counts as
    // leaving.
    if (!m_origin || curl_easy_getinfo(m_handle, CURLINFO_EFFECTIVE_URL, &current) != CURLE_OK || !current)
        return false;
    const QByteArray relative = location.trimmed().toByteArray();
    if (relative.isEmpty())
        return true; // libcurl follows no empty target
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> target(curl_url(), &curl_url_cleanup);
    if (!target || curl_url_set(target.get(), CURLUPART_URL, current, 0) != CURLUE_OK
        || curl_url_set(target.get(), CURLUPART_URL, relative.constData(), CURLU_URLENCODE) != CURLUE_OK)
        return false;
    char *resolved = nullptr;
    if (curl_url_get(target.get(), CURLUPART_URL, &resolved, 0) != CURLUE_OK)
        return false;
    const std::optional<UrlOrigin> next = urlOrigin(resolved);
    curl_free(resolved);
    // A resolved target whose origin cannot be worked out also counts as leaving.
    return next && *next == *m_origin;
}

} // namespace narute
