#include "curltransfer.h"

#include "net/curlexchange.h"
#include "net/keptconnection.h"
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

// Sets options on a handle as long as libcurl takes them, and keeps the
// first refusal.
class OptionSetter
{
public:
    explicit OptionSetter(CURL *handle) : m_handle(handle) {}

    template <typename Value>
    void set(CURLoption option, Value value)
    {
        if (m_rc == CURLE_OK)
            m_rc = curl_easy_setopt(m_handle, option, value);
    }
    void add(CURLcode rc)
    {
        if (m_rc == CURLE_OK)
            m_rc = rc;
    }
    CURLcode result() const { return m_rc; }

private:
    CURL *m_handle;
    CURLcode m_rc = CURLE_OK;
};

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

// The header lines as libcurl takes them; false when memory ran out.
bool listHeaders(const QList<QByteArray> &lines, HeaderList &headers)
{
    for (const QByteArray &line : lines) {
        curl_slist *grown = curl_slist_append(headers.get(), line.constData());
        if (!grown)
            return false;
        if (!headers)
            headers.reset(grown); // later appends keep the same head
    }
    return true;
}

// What goes out and the bounds the answer must keep: the target as given,
// the protocols and redirects allowed, the limits, the HTTP version, the
// agent, the header lines and the body. The connection is closed after the
// transfer unless it is one to keep.
void setUpRequest(OptionSetter &options, const CurlTransfer &transfer, const QByteArray &target,
                  const TransportLimits &limits, curl_slist *headers, char *errorText, bool keepConnection)
{
    const bool fromHttps = target.toLower().startsWith("https:");
    options.set(CURLOPT_ERRORBUFFER, errorText);
    options.set(CURLOPT_NOSIGNAL, 1L); // timeouts must not raise signals in a worker thread
    options.set(CURLOPT_URL, target.constData());
    options.set(CURLOPT_DEFAULT_PROTOCOL, "http");
    options.set(CURLOPT_PATH_AS_IS, 1L);
    options.set(CURLOPT_FORBID_REUSE, keepConnection ? 0L : 1L);
    options.set(CURLOPT_PROTOCOLS_STR, "http,https");
    options.set(CURLOPT_REDIR_PROTOCOLS_STR, transfer.keepHttpsOnRedirect && fromHttps ? "https" : "http,https");
    options.set(CURLOPT_FOLLOWLOCATION, 1L);
    options.set(CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    options.set(CURLOPT_CONNECTTIMEOUT_MS, clampedMs(limits.connectTimeout));
    options.set(CURLOPT_TIMEOUT_MS, clampedMs(limits.responseTimeout));
    options.set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    // Never HTTP/2: its refused streams are another way for libcurl to send
    // a request again by itself.
    options.set(CURLOPT_HTTP_VERSION,
                static_cast<long>(transfer.http10 ? CURL_HTTP_VERSION_1_0 : CURL_HTTP_VERSION_1_1));
    if (!transfer.userAgent.isEmpty())
        options.set(CURLOPT_USERAGENT, transfer.userAgent.constData());
    if (headers)
        options.set(CURLOPT_HTTPHEADER, headers);
    if (transfer.postBody) {
        options.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.postBody->size()));
        options.set(CURLOPT_COPYPOSTFIELDS, transfer.postBody->constData());
    }
}

// The way to the server: direct whatever the environment says, the
// environment's choice, or the named proxy for every host. libcurl copies
// the texts.
void setUpProxy(OptionSetter &options, const CurlTransfer &transfer)
{
    switch (transfer.proxy) {
    case CurlTransfer::Proxy::Direct:
        options.set(CURLOPT_PROXY, ""); // an empty text overrides the environment
        break;
    case CurlTransfer::Proxy::Environment:
        break;
    case CurlTransfer::Proxy::Named: {
        const QByteArray host = proxyHost(transfer.proxyAddress);
        const QByteArray user = transfer.proxyUser.toUtf8();
        const QByteArray password = transfer.proxyPassword.toUtf8();
        options.set(CURLOPT_PROXYTYPE, static_cast<long>(transfer.socksProxy ? CURLPROXY_SOCKS5_HOSTNAME
                                                                              : CURLPROXY_HTTP));
        options.set(CURLOPT_PROXY, host.constData());
        options.set(CURLOPT_PROXYPORT, static_cast<long>(transfer.proxyAddress.port));
        options.set(CURLOPT_NOPROXY, ""); // no bypass list, even if no_proxy is set
        if (!user.isEmpty()) {
            options.set(CURLOPT_PROXYUSERNAME, user.constData());
            options.set(CURLOPT_PROXYPASSWORD, password.constData());
        }
        break;
    }
    }
}

// The fetch a finished transfer gives: the first thing that went wrong, in
// the order a caller needs to hear it, or the response.
HttpFetch outcomeOf(CURLcode rc, CurlExchange &exchange, const char *errorText, const TransportLimits &limits,
                    CURL *handle)
{
    if (exchange.leftOrigin())
        return HttpFetch::failure(u"The server redirected the request to another address, which is not followed."_s);
    if (exchange.overflowed() || rc == CURLE_FILESIZE_EXCEEDED)
        return HttpFetch::failure(u"The response is larger than %1 bytes."_s.arg(limits.maxBodyBytes));
    if (exchange.resendRefused())
        return HttpFetch::failure(u"The connection closed before the server answered; the request is not sent again."_s,
                                  FetchFailure::CutOff);
    if (rc != CURLE_OK) {
        const QString detail = errorText[0] != '\0' ? QString::fromUtf8(errorText)
                                                    : QString::fromUtf8(curl_easy_strerror(rc));
        return HttpFetch::failure(detail, failureOf(rc));
    }
    if (!exchange.headerComplete())
        return HttpFetch::failure(u"The connection closed before the response header was complete."_s,
                                  FetchFailure::CutOff);

    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    HttpFetch result;
    result.ok = true;
    result.status = static_cast<int>(status);
    result.body = exchange.takeBody();
    result.retryAfter = exchange.retryAfter();
    return result;
}

} // namespace

HttpFetch CurlTransfer::perform(const TransportLimits &limits, KeptConnection *kept) const
{
    const QByteArray target = urlBytes(url);
    if (target.isEmpty())
        return HttpFetch::failure(u"No address to request."_s);
    if (!curlReady())
        return HttpFetch::failure(u"libcurl could not be initialised."_s);
    EasyHandle own(kept ? nullptr : curl_easy_init(), &curl_easy_cleanup);
    CURL *handle = kept ? kept->handleForTransfer() : own.get();
    if (!handle)
        return HttpFetch::failure(u"libcurl could not create a request."_s);
    HeaderList headers(nullptr, &curl_slist_free_all);
    if (!listHeaders(headerLines, headers))
        return HttpFetch::failure(u"Out of memory while building the request."_s);

    char errorText[CURL_ERROR_SIZE] = {};
    CurlExchange exchange(handle, urlOrigin(target), limits.maxBodyBytes);
    // A kept handle outlives this call's buffers and callbacks: its options
    // go back to the defaults before they go, its connection stays.
    const auto reset = [](CURL *h) { curl_easy_reset(h); };
    const std::unique_ptr<CURL, decltype(reset)> resetOnReturn(kept ? handle : nullptr, reset);
    OptionSetter options(handle);
    setUpRequest(options, *this, target, limits, headers.get(), errorText, kept != nullptr);
    options.add(exchange.attach());
    setUpProxy(options, *this);
    if (options.result() != CURLE_OK)
        return HttpFetch::failure(u"libcurl refused an option: "_s
                                  + QString::fromUtf8(curl_easy_strerror(options.result())));

    const CURLcode rc = curl_easy_perform(handle);
    return outcomeOf(rc, exchange, errorText, limits, handle);
}

} // namespace narute
