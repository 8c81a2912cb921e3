/*
 * Builds TransportLimits from its defaults, letting two environment variables replace the two
 * timeouts.
 */
#include "transportlimits.h"

#include <QByteArray>

namespace narute {
namespace {

void readMilliseconds(const char *variable, std::chrono::milliseconds &value)
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue(variable, &ok);
    // An unset, non-numeric, out-of-int-range, zero or negative value keeps the default. "0"
    // leaves 15000 ms, and "500" gives 500 ms.
    if (ok && ms > 0)
        value = std::chrono::milliseconds(ms);
}

} // namespace

TransportLimits TransportLimits::fromEnvironment()
{
    TransportLimits limits;
    readMilliseconds("NARUTE_CONNECT_TIMEOUT_MS", limits.connectTimeout);
    readMilliseconds("NARUTE_RESPONSE_TIMEOUT_MS", limits.responseTimeout);
    return limits;
}

} // namespace narute
