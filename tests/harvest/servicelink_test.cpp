#include "harvest/servicelink.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

// Links as a reader glues them: the base address, then the page's target.
TEST(ServiceLink, OnlyTheBaseAddressesSchemeHostAndPort)
{
    const QString base = u"http://127.0.0.1:8080"_s;
    const struct
    {
        QString target;
        bool followed;
    } cases[] = {
        {u"/dir_result/?ad=13101&gr=761&pg=2"_s, true},
        {u"/result/group.html?g=9&pg=1"_s, true},
        {u"/result/?pg=2 \r\n"_s, true},
        {u"@127.0.0.2:8080/dir_result/?pg=2"_s, false},   // user information, then another host
        {u"@127.0.0.1:8080/dir_result/?pg=2"_s, false},   // user information even for the same host
        {u"http://127.0.0.2/dir_result/?pg=2"_s, false},  // a full address glued on
        {u"//127.0.0.2/dir_result/?pg=2"_s, false},
        {u"0/dir_result/?pg=2"_s, false},                 // port 80800
        {u".evil.test/dir_result/?pg=2"_s, false},        // a port of "8080.evil.test"
        {u"\\@127.0.0.2/dir_result/"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        EXPECT_EQ(leadsToService(base + c.target, base), c.followed);
    }
    EXPECT_TRUE(leadsToService(u"http://itp.ne.jp:80/result/"_s, u"http://itp.ne.jp"_s));
    EXPECT_TRUE(leadsToService(u"HTTP://ITP.NE.JP/result/"_s, u"http://itp.ne.jp"_s));
    EXPECT_FALSE(leadsToService(u"https://itp.ne.jp/result/"_s, u"http://itp.ne.jp"_s));
    EXPECT_FALSE(leadsToService(u"http://itp.ne.jp.evil.test/result/"_s, u"http://itp.ne.jp"_s));
}
