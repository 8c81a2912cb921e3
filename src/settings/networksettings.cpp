/*
 * Reads and writes the three network values in the per-user QSettings store, under the SETUP
 * group. load and save without an argument open this application's default store. The overloads
 * that take a store let a caller supply its own, and both bracket their keys with beginGroup and
 * endGroup.
 */
#include "networksettings.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

const QString kOrganisation = u"kestrow"_s;
const QString kApplication = u"RBX_APP_PRO_TRY"_s;
const QString kGroup = u"SETUP"_s;
const QString kModeKey = u"NET_Mode"_s;
const QString kProxyFlagKey = u"NET_ProxyFlg"_s;
const QString kProxyKey = u"NET_Proxy"_s;

qint16 readInteger(const QSettings &store, const QString &key)
{
    bool ok = false;
    // Values are read as text and parsed as a 16-bit integer. A missing key reads as "0", and text
    // that does not parse, such as "1x" or "70000", also gives 0.
    const qint16 value = store.value(key, u"0"_s).toString().toShort(&ok);
    return ok ? value : 0;
}

} // namespace

NetworkSettings NetworkSettings::load()
{
    QSettings store(kOrganisation, kApplication);
    return load(store);
}

NetworkSettings NetworkSettings::load(QSettings &store)
{
    store.beginGroup(kGroup);
    NetworkSettings settings;
    settings.NET_Mode = netModeFromStored(readInteger(store, kModeKey));
    // Only exactly 1 turns the proxy on; 0, 2 or unparsable text all mean no proxy.
    settings.NET_ProxyFlg = readInteger(store, kProxyFlagKey) == 1;
    settings.NET_Proxy = store.value(kProxyKey, QString()).toString();
    store.endGroup();
    return settings;
}

bool NetworkSettings::save() const
{
    QSettings store(kOrganisation, kApplication);
    return save(store);
}

bool NetworkSettings::save(QSettings &store) const
{
    store.beginGroup(kGroup);
    // All three values are stored as text: the mode as its stored number and the flag as "1" or
    // "0", which readInteger parses back.
    store.setValue(kModeKey, QString::number(storedNetMode(NET_Mode)));
    store.setValue(kProxyFlagKey, NET_ProxyFlg ? u"1"_s : u"0"_s);
    store.setValue(kProxyKey, NET_Proxy);
    store.endGroup();
    // sync writes the values out now, so status() reflects this write and not only the change held
    // in memory.
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace narute
