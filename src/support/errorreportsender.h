#pragma once

#include "errorreport.h"
#include "net/proxysetting.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>

namespace narute {

// Posts an error report to the maker's error-report address, once per
// send(), and says how it went through finished(). An answer with an HTTP
// status from 200 to 399 means the report arrived; anything else (no
// answer, a 4xx or 5xx status, the time limit) is a failure with a reason.
class ErrorReportSender final : public QObject
{
    Q_OBJECT

public:
    // The address used when NARUTE_ERROR_REPORT_URL is not set.
    static constexpr char kDefaultAddress[] = "https://kestrow.example/support/error-report";
    static constexpr char kAddressVariable[] = "NARUTE_ERROR_REPORT_URL";

    // The report address: NARUTE_ERROR_REPORT_URL when set, else the default.
    static QUrl reportAddress();

    explicit ErrorReportSender(QObject *parent = nullptr);
    ~ErrorReportSender() override;

    void setAddress(const QUrl &address) { m_address = address; }
    QUrl address() const { return m_address; }
    // The user's proxy choice; without one the system's proxy settings apply.
    void setProxy(const ProxySetting &proxy) { m_proxy = proxy; }
    // The whole exchange, connect to last byte, must finish within this time.
    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

    bool isSending() const { return m_reply != nullptr; }

    // Starts the post; finished() follows exactly once, never from inside
    // this call. Ignored while a post is under way.
    void send(const FormFields &fields);
    // Drops a post under way without emitting finished().
    void cancel();

Q_SIGNALS:
    void finished(bool ok, const QString &reason);

private:
    void onReplyFinished();
    void finish(bool ok, const QString &reason);

    QNetworkAccessManager m_manager;
    QUrl m_address;
    ProxySetting m_proxy;
    std::chrono::milliseconds m_timeLimit{30'000};
    QPointer<QNetworkReply> m_reply;
    QTimer m_limitTimer;
    QString m_abortReason;
};

} // namespace narute
