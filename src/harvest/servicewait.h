#pragma once

#include "net/httpfetch.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace narute {

// A wait the service asked for is never shorter than the long pause of the
// pacing, nor longer than ten minutes, whatever the answer says.
constexpr qint64 kServiceWaitLeastMs = 3000;
constexpr qint64 kServiceWaitMostMs = 10 * 60 * 1000;
// The same page is asked for again this many times at most; then the fetch
// has failed.
constexpr int kServiceRetries = 3;
// Pauses of the pacing are this many times as long once the service asked
// for a wait, for the rest of the run.
constexpr int kPauseFactorAfterWait = 2;

struct ServiceWait
{
    qint64 ms = 0;
    QString reason; // for the run log: "429 Retry-After: 30", "混雑のお知らせ"
};

// The service's answer when it is too busy to serve the page.
inline constexpr QStringView kBusyPageMarker = u"ただいま大変混み合っております";

// Milliseconds from now that a Retry-After value asks for: delay seconds or
// an HTTP date (IMF-fixdate or asctime form). Nothing when it is neither.
std::optional<qint64> retryAfterMs(QByteArrayView value, const QDateTime &now);

// Whether the answer asks the run to wait and try the page again: a 429 or
// 503 (for as long as its Retry-After says, else the least wait) or the
// busy page. The wait is within [kServiceWaitLeastMs, kServiceWaitMostMs].
std::optional<ServiceWait> serviceWaitOf(const HttpFetch &fetched, QStringView pageText, const QDateTime &now);

} // namespace narute
