#pragma once

#include <QString>
#include <QtGlobal>

class QSettings;

namespace narute {

// The three network values of the per-user settings store (organisation
// "kestrow", application "RBX_APP_PRO_TRY", group "SETUP"). They are stored
// as text; NET_Mode 0, 1, 2 selects communication mode A, B, C and
// NET_ProxyFlg 1 means NET_Proxy ("host" or "host:port") is used.
struct NetworkSettings
{
    qint16 NET_Mode = 0;
    qint16 NET_ProxyFlg = 0;
    QString NET_Proxy;

    // Reads the user's store. A missing key keeps its default; a stored
    // value that is not a 16-bit integer leaves that setting at 0.
    static NetworkSettings load();
    static NetworkSettings load(QSettings &store);

    // Writes all three keys; false when the store cannot be written.
    bool save() const;
    bool save(QSettings &store) const;

    bool operator==(const NetworkSettings &) const = default;
};

} // namespace narute
