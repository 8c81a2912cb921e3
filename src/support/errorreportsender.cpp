/*
 * Posts an error report as a URL-encoded form to an address taken from an environment variable or
 * a built-in default, through the named proxy or the system's proxy. The result is reported once,
 * through the finished signal. A single-shot timer bounds each post: on timeout it records a
 * reason and aborts, and onReplyFinished turns that reason, or the reply's status, into the ok
 * flag and the text. cancel drops a post without any signal; finish is where the timer stops, the
 * reply is released and the signal goes out.
 */
#include "errorreportsender.h"
#include "net/systemproxyfactory.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <optional>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// The usual failures in the user's words; the rest in Qt's.
QString failureText(const QNetworkReply &reply)
{
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError: return u"送信先に接続できませんでした"_s;
    case QNetworkReply::HostNotFoundError: return u"送信先のサーバが見つかりませんでした"_s;
    case QNetworkReply::RemoteHostClosedError: return u"送信先との接続が切れました"_s;
    case QNetworkReply::TimeoutError: return u"送信先から応答がありませんでした"_s;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError: return u"ネットワークに接続されていません"_s;
    case QNetworkReply::SslHandshakeFailedError: return u"安全な接続を確立できませんでした"_s;
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError: return u"プロキシサーバに接続できませんでした"_s;
    default: break;
    }
    return reply.errorString();
}

} // namespace

QUrl ErrorReportSender::reportAddress()
{
    // A variable that is set but blank counts as unset.
    const QString configured = qEnvironmentVariable(kAddressVariable).trimmed();
    return QUrl(configured.isEmpty() ? QString::fromLatin1(kDefaultAddress) : configured);
}

ErrorReportSender::ErrorReportSender(QObject *parent)
    : QObject(parent)
    , m_address(reportAddress())
{
    m_limitTimer.setSingleShot(true);
    connect(&m_limitTimer, &QTimer::timeout, this, [this] {
        // The reason is stored before abort, because abort makes the reply finish and
        // onReplyFinished checks for a reason first. The limit's milliseconds are shown as
        // seconds, so 30000 gives "30".
        m_abortReason = u"%1 秒以内に送信が終わりませんでした"_s.arg(m_timeLimit.count() / 1000.0);
        if (m_reply)
            m_reply->abort();
    });
}

ErrorReportSender::~ErrorReportSender()
{
    cancel();
}

void ErrorReportSender::send(const FormFields &fields)
{
    // Only one post at a time.
    if (isSending())
        return;
    // Otherwise a reason left by an earlier timeout would mark this post as failed.
    m_abortReason.clear();

    const bool http = m_address.scheme() == u"http"_s || m_address.scheme() == u"https"_s;
    if (!m_address.isValid() || !http || m_address.host().isEmpty()) {
        const QString reason = u"送信先のアドレスが正しくありません："_s + m_address.toString();
        // The failure is emitted from the event loop after send returns, so callers see the same
        // order as for a real post.
        QTimer::singleShot(0, this, [this, reason] { Q_EMIT finished(false, reason); });
        return;
    }
    if (m_proxy.namesProxy()) {
        const std::optional<ProxyAddress> proxy = parseProxyAddress(m_proxy.server);
        if (!proxy) {
            const QString reason = u"プロキシサーバ名が正しくありません："_s + m_proxy.server;
            QTimer::singleShot(0, this, [this, reason] { Q_EMIT finished(false, reason); });
            return;
        }
        m_manager.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxy->host, proxy->port));
    } else {
        m_manager.setProxyFactory(new SystemProxyFactory); // the manager takes ownership
    }

    QNetworkRequest request(m_address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // A redirect after a post is the form's usual "thank you" answer: the
    // report has arrived, there is nothing to follow.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // AlwaysNetwork, so a cached answer never stands in for the post.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    m_reply = m_manager.post(request, formBody(fields));
    // The answer's body says nothing we need; drop it as it comes so a
    // large answer never piles up.
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        if (m_reply)
            m_reply->skip(m_reply->bytesAvailable());
    });
    connect(m_reply, &QNetworkReply::finished, this, &ErrorReportSender::onReplyFinished);
    // The clock starts once the post is queued; finish and cancel stop it.
    m_limitTimer.start(m_timeLimit);
}

void ErrorReportSender::cancel()
{
    m_limitTimer.stop();
    // The reply's signals to this sender are cut before abort, so the finished signal that abort
    // causes reaches no handler and nothing is emitted.
    if (QNetworkReply *reply = m_reply.data()) {
        // Cleared first, so the readyRead handler and the timer see no reply.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void ErrorReportSender::onReplyFinished()
{
    QNetworkReply *reply = m_reply.data();
    if (!reply)
        return;
    // The status is 0 when no HTTP answer arrived.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A timeout wins over the status, because the abort makes the reply finish with its own error.
    if (!m_abortReason.isEmpty())
        finish(false, m_abortReason);
    else if (status >= 200 && status < 400)
        finish(true, QString());
    else if (status != 0)
        finish(false, u"HTTP %1 %2"_s.arg(status).arg(
                          reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    else
        finish(false, failureText(*reply));
}

void ErrorReportSender::finish(bool ok, const QString &reason)
{
    m_limitTimer.stop();
    if (QNetworkReply *reply = m_reply.data()) {
        m_reply = nullptr;
        // deleteLater rather than delete, because this runs inside the reply's own finished
        // signal.
        reply->deleteLater();
    }
    // Emitted last, after the reply is released, so a handler can call send again at once.
    Q_EMIT finished(ok, reason);
}

} // namespace narute
