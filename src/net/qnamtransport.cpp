/*
 * Fetches one URL with QNetworkAccessManager and waits for it on a local event loop, so the caller
 * gets a finished HttpFetch back synchronously. fetch checks the URL with requestUrl, picks the
 * named proxy or SystemProxyFactory, and sends the GET with redirect, redirect-count and cache
 * attributes. Two timers and the reply's signals can abort the reply; the first reason given is
 * kept and returned. After the loop, isHttpStatusError decides whether Qt's error is a failure or
 * just an HTTP status that comes with a body. Each fetch builds its own manager and loop, so no
 * state is shared between calls.
 */
#include "qnamtransport.h"
#include "systemproxyfactory.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

std::optional<QUrl> requestUrl(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QUrl url(trimmed.contains(u"://"_s) ? trimmed : u"http://"_s + trimmed);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != u"http"_s && url.scheme() != u"https"_s))
        return std::nullopt;
    return url;
}

// Qt reports a 4xx or 5xx answer as an error of its own; those are answers
// with a body, not failures of the transport.
bool isHttpStatusError(QNetworkReply::NetworkError error, int status)
{
    // Below 400 there is nothing to excuse, and status is 0 when no HTTP answer arrived, so a
    // connection error is never taken for an answer.
    if (status < 400)
        return false;
    const int code = static_cast<int>(error);
    // Qt gives 4xx and 5xx answers NetworkError values in the content range (2xx) and the server
    // range (4xx). Qt reports 400 as ProtocolInvalidOperationError, which lies outside both
    // ranges, so it is listed on its own.
    return (code >= QNetworkReply::ContentAccessDenied && code <= QNetworkReply::UnknownContentError)
        || (code >= QNetworkReply::InternalServerError && code <= QNetworkReply::UnknownServerError)
        || error == QNetworkReply::ProtocolInvalidOperationError;
}

} // namespace

QnamTransport::QnamTransport(ProxySetting proxy, TransportLimits limits)
    : m_proxy(std::move(proxy))
    , m_limits(limits)
{
}

HttpFetch QnamTransport::fetch(const QString &url)
{
    // An unusable URL fails before any loop, manager or timer is made.
    const std::optional<QUrl> target = requestUrl(url);
    if (!target)
        return HttpFetch::failure(u"\"%1\" is not an http address."_s.arg(url));

    // The loop first: it gives a thread without one an event dispatcher,
    // which the manager and the timers below need.
    QEventLoop loop;
    QNetworkAccessManager manager;
    // A switch that is on but has empty proxy text falls through to the system proxy, as
    // namesProxy decides.
    if (m_proxy.namesProxy()) {
        const std::optional<ProxyAddress> address = parseProxyAddress(m_proxy.server);
        if (!address)
            return HttpFetch::failure(u"The proxy server \"%1\" is not a valid address."_s.arg(m_proxy.server));
        manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, address->host, address->port));
    } else {
        manager.setProxyFactory(new SystemProxyFactory); // the manager takes ownership
    }

    QNetworkRequest request(*target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_limits.maxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    // The unique_ptr deletes the reply before the manager, which is declared earlier, is
    // destroyed. Deleting a QObject detaches it from its parent, so the manager does not delete it
    // a second time.
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Caps what Qt buffers ahead of readyRead. Without it, Qt could hold far more than
    // maxBodyBytes in the reply before the check below runs.
    reply->setReadBufferSize(256 * 1024);
    const qint64 cap = m_limits.maxBodyBytes;
    QByteArray body;
    QString abortReason;
    // Only the first reason is kept. abort() makes the reply finish with OperationCanceledError,
    // and a later timeout must not replace a cap message.
    auto abortWith = [&](const QString &reason) {
        if (abortReason.isEmpty())
            abortReason = reason;
        reply->abort();
    };
    const QString overCap = u"The response is larger than %1 bytes."_s.arg(cap);

    QTimer connectTimer;
    connectTimer.setSingleShot(true);
    QObject::connect(&connectTimer, &QTimer::timeout, &loop, [&] {
        abortWith(u"No connection within %1 ms."_s.arg(m_limits.connectTimeout.count()));
    });
    QTimer responseTimer;
    responseTimer.setSingleShot(true);
    QObject::connect(&responseTimer, &QTimer::timeout, &loop, [&] {
        abortWith(u"No complete response within %1 ms."_s.arg(m_limits.responseTimeout.count()));
    });

    // Sending the request means the connection stood, so only the overall response timer still
    // runs.
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &loop, [&] { connectTimer.stop(); });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        connectTimer.stop();
        // A declared Content-Length over the cap aborts before any body arrives. With the default
        // 32 MiB cap (33554432), a length of 40000000 stops here.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > cap)
            abortWith(overCap);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        // After an abort the bytes still arriving are not added to the body.
        if (!abortReason.isEmpty())
            return;
        body += reply->readAll();
        if (body.size() > cap)
            abortWith(overCap);
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    connectTimer.start(m_limits.connectTimeout);
    responseTimer.start(m_limits.responseTimeout);
    // If the reply is already finished, finished was emitted before the connection was made, and
    // exec() would wait until a timer fired.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!abortReason.isEmpty())
        return HttpFetch::failure(abortReason);
    // Data still in the reply's buffer when finished arrives is read here, so the cap is checked
    // again on the full body.
    body += reply->readAll();
    if (body.size() > cap)
        return HttpFetch::failure(overCap);

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An HTTP error status that Qt flags as an error still counts as success with its body. Every
    // other error, including a failed redirect or a proxy refusal, returns Qt's own text.
    if (reply->error() != QNetworkReply::NoError && !isHttpStatusError(reply->error(), status))
        return HttpFetch::failure(reply->errorString());

    HttpFetch result;
    result.ok = true;
    result.status = status;
    result.body = std::move(body);
    return result;
}

} // namespace narute
