#pragma once

#include "base/netmode.h"

#include <QString>

class QSettings;

namespace narute {

// The three network values of the per-user settings store (organisation
// "kestrow", application "RBX_APP_PRO_TRY", group "SETUP"), stored as text:
// the communication mode as its number, the proxy switch as "1" or "0", and
// the proxy ("host" or "host:port"). They are converted here, once, as they
// are read.
struct NetworkSettings
{
    NetMode NET_Mode = NetMode::A;
    bool NET_ProxyFlg = false; // NET_Proxy is used
    QString NET_Proxy;

    // Reads the user's store. A missing key keeps its default; a stored
    // value that is not a 16-bit integer reads as 0 (mode A, no proxy); a
    // stored mode outside 0 to 2 is NetMode::Unknown; a proxy switch other
    // than 1 is off.
    static NetworkSettings load();
    static NetworkSettings load(QSettings &store);

    // Writes all three keys; false when the store cannot be written.
    bool save() const;
    bool save(QSettings &store) const;

    bool operator==(const NetworkSettings &) const = default;
};

} // namespace narute
