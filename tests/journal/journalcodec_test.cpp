#include "journal/journalcodec.h"

#include "journalfixtures.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace narute::testing;

TEST(JournalCodec, EveryEventReadsBackAsWritten)
{
    RecData full;
    for (int f = 0; f < kFieldCount; ++f)
        full.fields[size_t(f)] = QStringLiteral("値%1,\"\r\n\t\x7f").arg(f);
    const QList<JournalEvent> events = {
        startOf(),
        JournalStart{QStringLiteral("2026/1/2 3:04:05"), SearchConditions{}, QString(), QString()},
        JournalPage{{2, 5}, 3, {record(QStringLiteral("𠮷野家"), QStringLiteral("0312345678")), full, RecData{}},
                    {QStringLiteral("k1"), QStringLiteral("k2"), QString()}},
        JournalPage{{0, 0}, 0, {}, {}},
        areaDone(1, 4, 37),
        [] {
            JournalArea cutShort = areaDone(0, 2, 5);
            cutShort.complete = false;
            return cutShort;
        }(),
        [] {
            JournalArea covered = areaDone(0, 3, 7);
            covered.coverage = AreaCoverage{QStringLiteral("中央区"), QStringLiteral("酒場，ビヤホール"), 157, 3, 1, 85,
                                            60, 4, 2, 1, 7, CoverageOutcome::Partial};
            return covered;
        }(),
        JournalStart{QStringLiteral("2026/1/2 3:04:05"), SearchConditions{}, QString(), QString(),
                     QStringLiteral("http://127.0.0.1:8080")},
        JournalResume{QStringLiteral("2026/12/13 10:00:00")},
        JournalResume{QStringLiteral("2026/12/13 10:00:00"), QStringLiteral("http://127.0.0.1:8080")},
        JournalEnd{RunOutcome::Stopped, 12},
        JournalEnd{RunOutcome::Failed, 0},
        JournalSaved{},
        JournalExporting{QStringLiteral("/tmp/ü,\"x.csv"), 0},
        JournalExporting{QStringLiteral("/big.csv"), 5000000000},
        JournalExporting{QString(), -1},
        JournalSaved{QStringLiteral("/tmp/out.csv"), 194142, 256, QStringLiteral("ab01"), QStringLiteral("utf8")},
    };
    for (const JournalEvent &event : events) {
        const QByteArray line = journalLine(event);
        ASSERT_TRUE(line.endsWith('\n'));
        ASSERT_EQ(line.count('\n'), 1) << line.constData();
        EXPECT_EQ(journalEventOf(QByteArrayView(line).chopped(1)), event) << line.constData();
    }
}

TEST(JournalCodec, LinesThatAreNotWholeEventsReadAsNothing)
{
    const char *const lines[] = {
        "",
        "{",
        "[]",
        R"({"e":"unknown"})",
        R"({"e":"end","outcome":"normal"})",
        R"({"e":"end","outcome":"done","total":1})",
        R"({"e":"page","at":[0,0],"page":0})",
        R"({"e":"page","at":[0],"page":0,"records":[]})",
        R"({"e":"page","at":[-1,0],"page":0,"records":[]})",
        R"({"e":"page","at":[0,0],"page":0,"records":[[1]]})",
        R"({"e":"page","at":[0,0],"page":0,"records":[["a"]],"keys":[1]})",
        R"({"e":"page","at":[0,0],"page":0,"records":[["1","2","3","4","5","6","7","8","9","10","11","12","13","14","15"]]})",
        R"({"e":"area","at":[0,0],"city":"x","label":"x","word":"x","total":1})",
        R"({"e":"exporting","file":"a"})",
        R"({"e":"exporting","file":"a","size":-2})",
        R"({"e":"exporting","file":"a","size":1.5})",
        R"({"e":"saved","file":"a","size":3,"records":-1,"digest":"","format":""})",
        R"({"e":"saved","file":"a","size":3,"records":1,"format":""})",
    };
    for (const char *line : lines)
        EXPECT_FALSE(journalEventOf(QByteArrayView(line)).has_value()) << line;

    // Older journals have no completeness: their areas were read whole.
    const auto older = journalEventOf(R"({"e":"area","at":[0,0],"city":"x","label":"x","word":"x","log":"x","total":1})");
    ASSERT_TRUE(older && std::holds_alternative<JournalArea>(*older));
    EXPECT_TRUE(std::get<JournalArea>(*older).complete);
    EXPECT_FALSE(std::get<JournalArea>(*older).coverage.has_value());

    // A start of another version, or with conditions that are not whole.
    QByteArray start = journalLine(startOf()).chopped(1);
    EXPECT_FALSE(journalEventOf(QByteArray(start).replace("\"v\":1", "\"v\":2")).has_value());
    EXPECT_FALSE(journalEventOf(QByteArray(start).replace("\"netMode\":\"C\"", "\"netMode\":\"D\"")).has_value());
    EXPECT_FALSE(journalEventOf(QByteArray(start).replace("\"duplicateRule\":2", "\"duplicateRule\":3")).has_value());
    // A column that names no field of a record.
    EXPECT_FALSE(journalEventOf(QByteArray(start).replace("\"columns\":[[11,", "\"columns\":[[14,")).has_value());
}
