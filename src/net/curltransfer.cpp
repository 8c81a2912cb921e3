#include "curltransfer.h"

#include "net/urlorigin.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// curl_global_init is not safe to race with itself or with other handles
// being created, so it runs exactly once, on the first transfer of the
// process. Cleanup is left to process exit.
bool curlReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

struct BodySink
{
    QByteArray body;
    qint64 cap = 0;
    bool overflowed = false;
};

size_t writeBody(char *data, size_t size, size_t count, void *userData)
{
    auto *sink = static_cast<BodySink *>(userData);
    const size_t length = size * count;
    if (sink->body.size() + static_cast<qint64>(length) > sink->cap) {
        sink->overflowed = true;
        return 0; // anything but length stops the transfer with a write error
    }
    sink->body.append(data, static_cast<qsizetype>(length));
    return length;
}

// Whether the header of the last response ended with its blank line. libcurl
// reports success when the connection closes after the status line, in the
// middle of the header, which would make a broken answer an empty page.
//
// It also keeps redirects where the request started: a redirect's target is
// resolved the way libcurl resolves it, and one that leads to another scheme,
// host or port stops the transfer before libcurl follows it.
struct HeaderWatch
{
    bool complete = false;
    int status = 0;
    CURL *handle = nullptr;
    std::optional<UrlOrigin> origin;
    bool leftOrigin = false;
    QByteArray retryAfter; // of the response being read
};

int statusOf(QByteArrayView statusLine)
{
    const qsizetype space = statusLine.indexOf(' ');
    if (space < 0)
        return 0;
    const QByteArrayView code = statusLine.sliced(space + 1);
    return code.first(std::min<qsizetype>(3, code.size())).toInt();
}

bool redirectStaysOnOrigin(const HeaderWatch &watch, QByteArrayView location)
{
    const char *current = nullptr;
    if (!watch.origin || curl_easy_getinfo(watch.handle, CURLINFO_EFFECTIVE_URL, &current) != CURLE_OK || !current)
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
    return next && *next == *watch.origin;
}

size_t watchHeader(char *data, size_t size, size_t count, void *userData)
{
    auto *watch = static_cast<HeaderWatch *>(userData);
    const QByteArrayView line(data, static_cast<qsizetype>(size * count));
    if (line.startsWith("HTTP/")) {
        watch->complete = false;
        watch->status = statusOf(line);
        watch->retryAfter.clear();
    } else if (line.size() > 12 && line.first(12).compare("retry-after:", Qt::CaseInsensitive) == 0) {
        watch->retryAfter = line.sliced(12).trimmed().toByteArray();
    } else if (line == "\r\n" || line == "\n") {
        watch->complete = true;
    } else if (watch->status >= 300 && watch->status <= 399 && line.size() > 9
               && line.first(9).compare("location:", Qt::CaseInsensitive) == 0
               && !redirectStaysOnOrigin(*watch, line.sliced(9))) {
        watch->leftOrigin = true;
        return 0; // anything but the length stops the transfer
    }
    return size * count;
}

QByteArray proxyHost(const ProxyAddress &address)
{
    const QByteArray host = address.host.toUtf8();
    return address.host.contains(u':') ? '[' + host + ']' : host;
}

long clampedMs(std::chrono::milliseconds value)
{
    // 0 would mean "no limit" to libcurl.
    return static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, value.count()));
}

FetchFailure failureOf(CURLcode rc)
{
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT: return FetchFailure::Timeout;
    case CURLE_COULDNT_CONNECT: return FetchFailure::Refused;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING: return FetchFailure::CutOff;
    default: return FetchFailure::Other;
    }
}

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

} // namespace

HttpFetch CurlTransfer::perform(const TransportLimits &limits) const
{
    const QByteArray target = urlBytes(url);
    if (target.isEmpty())
        return HttpFetch::failure(u"No address to request."_s);
    if (!curlReady())
        return HttpFetch::failure(u"libcurl could not be initialised."_s);
    EasyHandle easy(curl_easy_init(), &curl_easy_cleanup);
    if (!easy)
        return HttpFetch::failure(u"libcurl could not create a request."_s);

    HeaderList headers(nullptr, &curl_slist_free_all);
    for (const QByteArray &line : headerLines) {
        curl_slist *grown = curl_slist_append(headers.get(), line.constData());
        if (!grown)
            return HttpFetch::failure(u"Out of memory while building the request."_s);
        if (!headers)
            headers.reset(grown); // later appends keep the same head
    }

    CURL *h = easy.get();
    char errorText[CURL_ERROR_SIZE] = {};
    BodySink sink;
    sink.cap = limits.maxBodyBytes;
    HeaderWatch header;
    header.handle = h;
    header.origin = urlOrigin(target);
    const bool fromHttps = target.toLower().startsWith("https:");

    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK)
            rc = curl_easy_setopt(h, option, value);
    };
    set(CURLOPT_ERRORBUFFER, errorText);
    set(CURLOPT_NOSIGNAL, 1L); // timeouts must not raise signals in a worker thread
    set(CURLOPT_URL, target.constData());
    set(CURLOPT_DEFAULT_PROTOCOL, "http");
    set(CURLOPT_PATH_AS_IS, 1L);
    set(CURLOPT_FORBID_REUSE, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, keepHttpsOnRedirect && fromHttps ? "https" : "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    set(CURLOPT_CONNECTTIMEOUT_MS, clampedMs(limits.connectTimeout));
    set(CURLOPT_TIMEOUT_MS, clampedMs(limits.responseTimeout));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    set(CURLOPT_WRITEFUNCTION, &writeBody);
    set(CURLOPT_WRITEDATA, static_cast<void *>(&sink));
    set(CURLOPT_HEADERFUNCTION, &watchHeader);
    set(CURLOPT_HEADERDATA, static_cast<void *>(&header));
    // Never HTTP/2: its refused streams are another way for libcurl to send
    // a request again by itself.
    set(CURLOPT_HTTP_VERSION, static_cast<long>(http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1));
    if (!userAgent.isEmpty())
        set(CURLOPT_USERAGENT, userAgent.constData());
    if (headers)
        set(CURLOPT_HTTPHEADER, headers.get());
    if (postBody) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
        set(CURLOPT_COPYPOSTFIELDS, postBody->constData());
    }

    const QByteArray namedProxy = proxyHost(proxyAddress);
    const QByteArray user = proxyUser.toUtf8();
    const QByteArray password = proxyPassword.toUtf8();
    switch (proxy) {
    case Proxy::Direct:
        set(CURLOPT_PROXY, ""); // an empty text overrides the environment
        break;
    case Proxy::Environment:
        break;
    case Proxy::Named:
        set(CURLOPT_PROXYTYPE, static_cast<long>(socksProxy ? CURLPROXY_SOCKS5_HOSTNAME : CURLPROXY_HTTP));
        set(CURLOPT_PROXY, namedProxy.constData());
        set(CURLOPT_PROXYPORT, static_cast<long>(proxyAddress.port));
        set(CURLOPT_NOPROXY, ""); // no bypass list, even if no_proxy is set
        if (!user.isEmpty()) {
            set(CURLOPT_PROXYUSERNAME, user.constData());
            set(CURLOPT_PROXYPASSWORD, password.constData());
        }
        break;
    }
    if (rc != CURLE_OK)
        return HttpFetch::failure(u"libcurl refused an option: "_s + QString::fromUtf8(curl_easy_strerror(rc)));

    rc = curl_easy_perform(h);
    if (header.leftOrigin)
        return HttpFetch::failure(u"The server redirected the request to another address, which is not followed."_s);
    if (sink.overflowed || rc == CURLE_FILESIZE_EXCEEDED)
        return HttpFetch::failure(u"The response is larger than %1 bytes."_s.arg(limits.maxBodyBytes));
    if (rc != CURLE_OK) {
        const QString detail = errorText[0] != '\0' ? QString::fromUtf8(errorText)
                                                    : QString::fromUtf8(curl_easy_strerror(rc));
        return HttpFetch::failure(detail, failureOf(rc));
    }
    if (!header.complete)
        return HttpFetch::failure(u"The connection closed before the response header was complete."_s,
                                  FetchFailure::CutOff);

    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    HttpFetch result;
    result.ok = true;
    result.status = static_cast<int>(status);
    result.body = std::move(sink.body);
    result.retryAfter = header.retryAfter;
    return result;
}

} // namespace narute
