#include "net/proxysetting.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

TEST(ProxySetting, ParsesHostAndPort)
{
    struct Case { QString text; QString host; int port; };
    const Case valid[] = {
        {u"proxy.example"_s, u"proxy.example"_s, 80},
        {u" proxy.example:8080 "_s, u"proxy.example"_s, 8080},
        {u"http://10.0.0.1:3128/"_s, u"10.0.0.1"_s, 3128},
        {u"[::1]:8080"_s, u"::1"_s, 8080},
    };
    for (const Case &c : valid) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<ProxyAddress> address = parseProxyAddress(c.text);
        ASSERT_TRUE(address);
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
    }
    for (const QString &text : {u""_s, u"  "_s, u"proxy:port"_s, u"proxy:0"_s, u"proxy:65536"_s,
                                u"socks5://proxy:1080"_s, u"proxy:8080/path"_s, u"user@proxy:8080"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(parseProxyAddress(text));
    }
}
