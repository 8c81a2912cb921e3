#pragma once

#include <QtGlobal>

#include <chrono>

namespace narute {

// Bounds every page transport keeps to, so that a stalled, slow or endless
// server can never hold the run. Exceeding one is a failed request.
struct TransportLimits
{
    // Name lookup plus TCP connect (to the proxy when one is used).
    std::chrono::milliseconds connectTimeout{15'000};
    // The whole request, from the start to the last byte of the body.
    std::chrono::milliseconds responseTimeout{60'000};
    qint64 maxBodyBytes = 32 * 1024 * 1024;
    int maxRedirects = 10;

    // The defaults, with the timeouts taken from NARUTE_CONNECT_TIMEOUT_MS
    // and NARUTE_RESPONSE_TIMEOUT_MS when they are set (tests use short ones).
    static TransportLimits fromEnvironment();
};

} // namespace narute
