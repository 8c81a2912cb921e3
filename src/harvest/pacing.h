#pragma once

#include "base/netmode.h"

#include <QtGlobal>

namespace narute {

// What goes before a request of a download to keep it polite, decided by the
// communication mode, the high-speed option and the requests that succeeded
// since the program started: a short pause, a request for the service's
// root page, a long pause, and (mode C) a moment for the window, in that
// order.
struct PacingStep
{
    int shortPauseMs = 0;
    bool fetchRoot = false;
    int longPauseMs = 0;
    bool yieldAfter = false;

    qint64 pausesMs() const { return qint64(shortPauseMs) + longPauseMs; }
    bool operator==(const PacingStep &) const = default;
};

// The one schedule of the pacing: the fetcher follows it, the remaining-time
// estimate adds up its pauses.
PacingStep pacingStep(NetMode mode, bool highSpeed, qint32 inetCount);

} // namespace narute
