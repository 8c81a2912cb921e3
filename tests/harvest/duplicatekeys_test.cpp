#include "harvest/duplicatekeys.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

// Enough keys to fill several text blocks and grow the table many times,
// with duplicates that lie far back, keys that are parts of others, and one
// key longer than a block.
TEST(DuplicateKeys, EveryKeptKeyIsFoundAgainAndOnlyIdenticalKeysAre)
{
    DuplicateKeys keys;
    auto name = [](int i) { return u"株式会社テスト商店"_s + QString::number(i); };
    const QString area = u"東京都千代田区"_s;
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(keys.insert({name(i), u"03-1111-"_s, area})) << i;
    const QString longKey(100000, u'x');
    EXPECT_TRUE(keys.insert({longKey}));
    EXPECT_EQ(keys.size(), 20001);

    for (int i = 0; i < 20000; i += 997)
        EXPECT_FALSE(keys.insert({name(i) + u"03-1111-"_s, area})) << i; // split elsewhere, same key
    EXPECT_FALSE(keys.insert({longKey}));
    EXPECT_TRUE(keys.insert({name(5), u"03-1111-"_s}));         // a part of a kept key
    EXPECT_TRUE(keys.insert({u"商店1"_s, u"03-1111-"_s, area})); // the tail of a kept key
    EXPECT_TRUE(keys.insert({longKey, u"x"_s}));
    EXPECT_TRUE(keys.insert({}));
    EXPECT_FALSE(keys.insert({QString()}));
    EXPECT_EQ(keys.size(), 20005);
}
