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
    EXPECT_EQ(NetworkSettings::load(store), NetworkSettings{});
}

TEST_F(NetworkSettingsStore, ValueThatIsNoIntegerReadsAsZero)
{
    struct Case { QString stored; qint16 expected; };
    const Case cases[] = {
        {u"2"_s, 2}, {u"7"_s, 7}, {u"abc"_s, 0}, {u""_s, 0}, {u"1.5"_s, 0}, {u"70000"_s, 0},
    };
    for (const Case &c : cases) {
        {
            QSettings store(iniPath(), QSettings::IniFormat);
            store.setValue(u"SETUP/NET_Mode"_s, c.stored);
            store.setValue(u"SETUP/NET_ProxyFlg"_s, u"1"_s);
            store.setValue(u"SETUP/NET_Proxy"_s, u"proxy.example:8080"_s);
        }
        QSettings store(iniPath(), QSettings::IniFormat);
        const NetworkSettings loaded = NetworkSettings::load(store);
        EXPECT_EQ(loaded.NET_Mode, c.expected) << c.stored.toStdString();
        // One bad value does not disturb the others.
        EXPECT_EQ(loaded.NET_ProxyFlg, 1);
        EXPECT_EQ(loaded.NET_Proxy, u"proxy.example:8080"_s);
    }
}

TEST_F(NetworkSettingsStore, UserStoreKeepsTextValuesUnderSetup)
{
    // Point the per-user store into the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());

    EXPECT_EQ(NetworkSettings::load(), NetworkSettings{});
    const NetworkSettings chosen{2, 1, u"proxy.example:8080"_s};
    ASSERT_TRUE(chosen.save());
    EXPECT_EQ(NetworkSettings::load(), chosen);

    QSettings raw(u"kestrow"_s, u"RBX_APP_PRO_TRY"_s);
    EXPECT_TRUE(raw.fileName().startsWith(dir.path()));
    EXPECT_EQ(raw.value(u"SETUP/NET_Mode"_s), QVariant(u"2"_s));
    EXPECT_EQ(raw.value(u"SETUP/NET_ProxyFlg"_s), QVariant(u"1"_s));
    EXPECT_EQ(raw.value(u"SETUP/NET_Proxy"_s), QVariant(u"proxy.example:8080"_s));
}
