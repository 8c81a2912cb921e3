/*
 * Works out how long the service asks a run to wait. retryAfterMs turns a Retry-After value into
 * milliseconds. serviceWaitOf takes the wait from a 429 or 503 status, or from the busy page, and
 * clamps it between the least and the most wait.
 */
#include "servicewait.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

bool allDigits(QByteArrayView text)
{
    // An empty value is not taken as a number, so it goes on to the date reading and, being no
    // date, gives nothing.
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

std::optional<qint64> retryAfterMs(QByteArrayView value, const QDateTime &now)
{
    const QByteArrayView text = value.trimmed();
    if (allDigits(text)) {
        // More digits than a qint64 holds still mean "very long".
        bool ok = false;
        const qint64 seconds = text.toLongLong(&ok);
        // toLongLong fails when there are too many digits, and a count of seconds above max / 1000
        // would overflow once multiplied by 1000. Both give the largest wait, which serviceWaitOf
        // clamps to ten minutes.
        if (!ok || seconds > std::numeric_limits<qint64>::max() / 1000)
            return std::numeric_limits<qint64>::max();
        return seconds * 1000;
    }
    // Qt reads the RFC 2822 form but not the zone name "GMT" that HTTP dates
    // carry; asctime's form has no zone and is UTC.
    QString date = QString::fromLatin1(text);
    if (date.endsWith(u" GMT"_s))
        date = date.chopped(4) + u" +0000"_s;
    const QDateTime when = QDateTime::fromString(date, Qt::RFC2822Date);
    if (!when.isValid())
        return std::nullopt;
    // A date that has already passed gives 0.
    return std::max<qint64>(0, now.msecsTo(when));
}

std::optional<ServiceWait> serviceWaitOf(const HttpFetch &fetched, QStringView pageText, const QDateTime &now)
{
    if (!fetched.ok)
        return std::nullopt;
    ServiceWait wait;
    if (fetched.status == 429 || fetched.status == 503) {
        const std::optional<qint64> asked = retryAfterMs(fetched.retryAfter, now);
        // A Retry-After that is missing or cannot be read gives 0, which the clamp below raises to
        // the least wait.
        wait.ms = asked.value_or(0);
        wait.reason = QString::number(fetched.status);
        if (!fetched.retryAfter.isEmpty())
            wait.reason += u" Retry-After: "_s + QString::fromLatin1(fetched.retryAfter);
    } else if (pageText.contains(kBusyPageMarker)) {
        wait.reason = u"混雑のお知らせ"_s;
    } else {
        return std::nullopt;
    }
    // The busy page carries no delay, so its wait always comes out as the least, 3000 ms.
    wait.ms = qBound(kServiceWaitLeastMs, wait.ms, kServiceWaitMostMs);
    return wait;
}

} // namespace narute
