/*
 * Tests how a run's setup picks the service's base address and builds its page transport. It sets
 * environment variables for the length of a scope and checks the results. A capturing maker stands
 * in for the real transport factory, so the test can see what it was asked to build and that the
 * setup keeps the object it returned.
 */
#include "harvest/runsetup.h"

#include "harvestfakes.h"
#include "scopedenv.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

TEST(RunSetup, BaseAddressIsTheGivenOneTheEnvironmentsOrThePublicOne)
{
    struct Case { QString given; std::optional<QByteArray> environment; QString expected; };
    const Case cases[] = {
        {QString(), std::nullopt, u"http://itp.ne.jp"_s},
        {QString(), QByteArray(" http://127.0.0.1:8080/ "), u"http://127.0.0.1:8080"_s},
        {u" http://sim.test:81// "_s, QByteArray("http://127.0.0.1:8080"), u"http://sim.test:81"_s},
        {u"  "_s, QByteArray("http://127.0.0.1:8080"), u"http://127.0.0.1:8080"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.toStdString() + " / " + c.environment.value_or("unset").toStdString());
        // For the length of each case the variable holds that case's value, and a nullopt value
        // leaves it unset.
        const test::ScopedEnv env{{"NARUTE_DIRECTORY_URL", c.environment}};
        EXPECT_EQ(directoryBaseAddress(c.given), c.expected);
    }
}

TEST(RunSetup, TransportOfTheConditionsModeAndProxyWithinTheEnvironmentsLimits)
{
    // The given base address overrides the environment's URL, while the timeout variable still
    // reaches the transport limits as 1234 ms.
    const test::ScopedEnv env{{"NARUTE_DIRECTORY_URL", QByteArray("http://ignored.test")},
                              {"NARUTE_RESPONSE_TIMEOUT_MS", QByteArray("1234")}};
    SearchConditions conditions;
    conditions.netMode = NetMode::C;
    conditions.useProxy = true;
    conditions.proxy = u"px.test:8080"_s;

    FakeTransport fake;
    PageTransport *made = nullptr;
    NetMode askedMode = NetMode::Unknown;
    ProxySetting askedProxy;
    TransportLimits askedLimits;
    const TransportMaker maker = [&](NetMode mode, const ProxySetting &proxy, const TransportLimits &limits) {
        askedMode = mode;
        askedProxy = proxy;
        askedLimits = limits;
        auto transport = std::make_unique<TransportRef>(fake);
        // Keeping the raw pointer lets the test check that setUpRun stores this exact object, not
        // a new one.
        made = transport.get();
        return transport;
    };

    const RunSetup setup = setUpRun(conditions, u"/data"_s, u"http://dir.test/"_s, maker);
    EXPECT_EQ(setup.environment.baseAddress, u"http://dir.test"_s);
    EXPECT_EQ(setup.environment.dataFolder, u"/data"_s);
    EXPECT_EQ(setup.transport.get(), made);
    EXPECT_EQ(askedMode, NetMode::C);
    EXPECT_TRUE(askedProxy.enabled);
    EXPECT_EQ(askedProxy.server, u"px.test:8080"_s);
    EXPECT_EQ(askedLimits.responseTimeout, 1234ms);
}
