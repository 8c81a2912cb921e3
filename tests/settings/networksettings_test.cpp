/*
 * Checks how NetworkSettings::load reads SETUP/NET_Mode, SETUP/NET_ProxyFlg and SETUP/NET_Proxy,
 * either from a QSettings it is given or from the per-user kestrow/RBX_APP_PRO_TRY store. It also
 * checks that save writes the three values back as text. The cases that pass a store use an INI
 * file in a temporary folder.
 */
#include "settings/networksettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

class NetworkSettingsStore : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath(u"store.ini"_s); }
};

} // namespace

TEST_F(NetworkSettingsStore, EmptyStoreGivesModeANoProxy)
{
    QSettings store(iniPath(), QSettings::IniFormat);
    // An empty store loads as a default-constructed value.
    EXPECT_EQ(NetworkSettings::load(store), NetworkSettings{});
}

// Stored numbers outside the known ones: an unknown mode stays unknown (it
// fetches nothing), a value that is no integer reads as 0, and only 1
// switches the proxy on.
TEST_F(NetworkSettingsStore, StoredTextsBecomeModeAndSwitchOnce)
{
    struct Case { QString storedMode; NetMode mode; QString storedFlag; bool proxy; };
    // Each row pairs a stored mode text and flag text with what load must give. "0", "1" and "2"
    // map to A, B and C. "7" and "-1" stay Unknown. Non-integer text such as "abc", "" or "1.5",
    // and "70000", all read as mode A. Only the flag "1" turns the proxy on, so "2", "-1", "1.0"
    // and "65537" leave it off.
    const Case cases[] = {
        {u"0"_s, NetMode::A, u"1"_s, true},       {u"1"_s, NetMode::B, u"1"_s, true},
        {u"2"_s, NetMode::C, u"0"_s, false},      {u"7"_s, NetMode::Unknown, u"2"_s, false},
        {u"-1"_s, NetMode::Unknown, u"-1"_s, false}, {u"abc"_s, NetMode::A, u"abc"_s, false},
        {u""_s, NetMode::A, u""_s, false},        {u"1.5"_s, NetMode::A, u"1.0"_s, false},
        {u"70000"_s, NetMode::A, u"65537"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.storedMode.toStdString() + " / " + c.storedFlag.toStdString());
        {
            QSettings store(iniPath(), QSettings::IniFormat);
            store.setValue(u"SETUP/NET_Mode"_s, c.storedMode);
            store.setValue(u"SETUP/NET_ProxyFlg"_s, c.storedFlag);
            store.setValue(u"SETUP/NET_Proxy"_s, u"proxy.example:8080"_s);
        }
        QSettings store(iniPath(), QSettings::IniFormat);
        const NetworkSettings loaded = NetworkSettings::load(store);
        EXPECT_EQ(loaded.NET_Mode, c.mode);
        EXPECT_EQ(loaded.NET_ProxyFlg, c.proxy);
        // One bad value does not disturb the others.
        EXPECT_EQ(loaded.NET_Proxy, u"proxy.example:8080"_s);
    }
}

TEST_F(NetworkSettingsStore, UserStoreKeepsTextValuesUnderSetup)
{
    // Point the per-user store into the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    // Both formats are redirected, so the per-user store lands in the temporary folder whichever
    // format it uses.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());

    EXPECT_EQ(NetworkSettings::load(), NetworkSettings{});
    const NetworkSettings chosen{NetMode::C, true, u"proxy.example:8080"_s};
    ASSERT_TRUE(chosen.save());
    EXPECT_EQ(NetworkSettings::load(), chosen);

    QSettings raw(u"kestrow"_s, u"RBX_APP_PRO_TRY"_s);
    // This confirms that the store file lies inside the temporary folder and not in the account's
    // real store.
    EXPECT_TRUE(raw.fileName().startsWith(dir.path()));
    // Values are stored as strings: mode C is written as "2" and the switched-on flag as "1".
    EXPECT_EQ(raw.value(u"SETUP/NET_Mode"_s), QVariant(u"2"_s));
    EXPECT_EQ(raw.value(u"SETUP/NET_ProxyFlg"_s), QVariant(u"1"_s));
    EXPECT_EQ(raw.value(u"SETUP/NET_Proxy"_s), QVariant(u"proxy.example:8080"_s));

    // An unknown mode written back stays unknown.
    ASSERT_TRUE((NetworkSettings{NetMode::Unknown, false, QString()}).save());
    EXPECT_EQ(NetworkSettings::load().NET_Mode, NetMode::Unknown);
}
