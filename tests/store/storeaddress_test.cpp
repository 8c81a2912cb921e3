// The shared store's address: what reaches the driver, and what is refused
// before any connection is tried.

#include "store/storeaddress.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace Qt::StringLiterals;

TEST(StoreAddress, PartsAndLibpqSettings)
{
    struct Case
    {
        QString text;
        QString host;
        int port;
        QString database;
        QString user;
        QString options;
    };
    const Case cases[] = {
        {u"postgresql://alice@db.example:6543/team"_s, u"db.example"_s, 6543, u"team"_s, u"alice"_s,
         u"connect_timeout=10"_s},
        {u" postgres://db.example/team?sslmode=verify-full&sslrootcert=/etc/ca.pem "_s, u"db.example"_s, 5432,
         u"team"_s, QString(), u"sslmode=verify-full;sslrootcert=/etc/ca.pem;connect_timeout=10"_s},
        {u"postgresql://bob@10.0.0.5/team?connect_timeout=3"_s, u"10.0.0.5"_s, 5432, u"team"_s, u"bob"_s,
         u"connect_timeout=3"_s},
    };
    for (const Case &c : cases) {
        const StoreAddressParse parsed = parseStoreAddress(c.text);
        ASSERT_TRUE(parsed.address) << c.text.toStdString() << parsed.error.toStdString();
        EXPECT_EQ(parsed.address->host, c.host);
        EXPECT_EQ(parsed.address->port, c.port);
        EXPECT_EQ(parsed.address->database, c.database);
        EXPECT_EQ(parsed.address->user, c.user);
        EXPECT_EQ(parsed.address->options, c.options);
    }
}

// A password would be kept in plain text; a setting with a blank or ';'
// would be split into other settings on the way to libpq.
TEST(StoreAddress, RefusedTexts)
{
    for (const QString &text : {u"postgresql://alice:secret@db/team"_s, u"postgresql://db/team?password=secret"_s,
                                u"postgresql://db/team?sslmode=require%3Bhost%3Devil"_s,
                                u"postgresql://db/team?application_name=a%20b"_s, u"mysql://db/team"_s,
                                u"postgresql://db"_s, u"postgresql:///team"_s, u"db:5432/team"_s}) {
        const StoreAddressParse parsed = parseStoreAddress(text);
        EXPECT_FALSE(parsed.address) << text.toStdString();
        EXPECT_FALSE(parsed.error.isEmpty()) << text.toStdString();
    }
}
