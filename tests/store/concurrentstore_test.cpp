#include "storefixtures.h"
#include "store/savedlistingstore.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace narute;

// Two programs recording into one store at the same time lose nothing and
// record the listings both saved once.
TEST(SavedListingStore, TwoProgramsRecordingAtOnce)
{
    QTemporaryDir dir;
    {
        // The first opening makes the file; the writers then race on records.
        SavedListingStore store;
        ASSERT_TRUE(store.open(dir.path()).ok);
    }
    constexpr int kEach = 1000;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const int batch : {1, 2}) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QString::fromUtf8(NARUTE_STORE_WRITER),
                 {dir.path(), QString::number(batch), QString::number(kEach)});
        writers.push_back(std::move(p));
    }
    for (const auto &p : writers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
    }

    SavedListingStore store;
    ASSERT_TRUE(store.open(dir.path()).ok);
    EXPECT_EQ(store.count(), 2 * kEach + 50);
    for (const int batch : {1, 2}) {
        for (int i = 0; i < kEach; ++i)
            ASSERT_TRUE(store.contains(numberedListing(batch, i))) << batch << ' ' << i;
    }
}
