/*
 * Checks the journal codec in both directions: journalLine writes an event as one JSON line ending
 * in a newline, and journalEventOf reads such a line, with the newline removed, back into an
 * optional event. The round trips cover every event kind with edge values. Page lines are also
 * held to exact bytes and must read the same from other valid JSON forms. Malformed JSON, missing
 * or wrongly typed members and unknown values read as nothing. Older area lines without a
 * completeness member read as complete.
 */
#include "journal/journalcodec.h"

#include "journalfixtures.h"

#include <gtest/gtest.h>

using namespace narute;
using namespace narute::testing;

TEST(JournalCodec, EveryEventReadsBackAsWritten)
{
    // Each field carries a comma, a quote, CR LF, a tab and DEL; these must stay inside one line
    // and come back unchanged.
    RecData full;
    for (int f = 0; f < kFieldCount; ++f)
        full.fields[size_t(f)] = QStringLiteral("値%1,\"\r\n\t\x7f").arg(f);
    // Empty strings and an empty page must survive the round trip, as must an export size of -1
    // and one beyond 32 bits, and starts and resumes both with and without a base address.
    const QList<JournalEvent> events = {
        startOf(),
        JournalStart{QStringLiteral("2026/1/2 3:04:05"), SearchConditions{}, QString(), QString()},
        JournalPage{{2, 5}, 3, {record(QStringLiteral("𠮷野家"), QStringLiteral("0312345678")), full, RecData{}},
                    {QStringLiteral("k1"), QStringLiteral("k2"), QString()}},
        JournalPage{{0, 0}, 0, {}, {}},
        areaDone(1, 4, 37),
        [] {
            // complete false has to be written out, because an area line without that member reads
            // as complete (see the older journal below).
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
        // Exactly one newline: the CR LF inside fields is escaped, so the journal keeps one event
        // per line.
        ASSERT_EQ(line.count('\n'), 1) << line.constData();
        EXPECT_EQ(journalEventOf(QByteArrayView(line).chopped(1)), event) << line.constData();
    }
}

// Page lines are written and read without a JSON document: the bytes stay
// those the document made, so older programs read newer journals.
TEST(JournalCodec, APageLineKeepsTheDocumentsBytes)
{
    RecData odd;
    odd[0] = QString::fromUtf8("𠮷野家 \"本店\"\\");
    odd[1] = QStringLiteral("03-1234");
    odd[3] = QString(QChar(0xd800)) + QStringLiteral("\x01\t\x7f");
    odd[13] = QString::fromUtf8("/é");
    // The expected bytes show the writer's rules. Members are written in name order and non-ASCII
    // goes out as raw UTF-8. The lone surrogate, the control characters, quotes and backslashes
    // are escaped, while DEL and the slash stay as they are. A record is cut after its last
    // non-empty field (14 entries here), and an empty record is written as [].
    const JournalPage page{{2, 15}, 7, {odd, RecData{}}, {QStringLiteral("k\n1"), QString()}};
    EXPECT_EQ(journalLine(page),
              QByteArray("{\"at\":[2,15],\"e\":\"page\",\"keys\":[\"k\\n1\",\"\"],\"page\":7,\"records\":[[\""
                         "\xf0\xa0\xae\xb7\xe9\x87\x8e\xe5\xae\xb6 \\\"\xe6\x9c\xac\xe5\xba\x97\\\"\\\\\",\"03-1234\",\"\","
                         "\"\\ud800\\u0001\\t\x7f\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"/\xc3\xa9\"],[]]}\n"));
    // An empty key list is left out rather than written as [].
    EXPECT_EQ(journalLine(JournalPage{}), QByteArray("{\"at\":[0,0],\"e\":\"page\",\"page\":0,\"records\":[]}\n"));

    // Every character a field can hold reads back as it was: each control
    // character, quotes and backslashes, characters beyond the BMP, and
    // surrogates without their pair.
    QString all;
    for (char16_t u = 0; u < 0x80; ++u)
        all.append(QChar(u));
    // After all of ASCII come half-width, CJK and other characters, a lone low surrogate, a proper
    // pair and a high surrogate left alone at the end.
    all += QString::fromUtf8("ｱ亜€\xef\xbf\xbf") + QChar(0xdc00) + u'x' + QChar(0xd83d) + QChar(0xde00) + QChar(0xd83d);
    const JournalPage everything{{0, 1}, 2, {record(all, all, all)}, {all}};
    EXPECT_EQ(journalEventOf(QByteArrayView(journalLine(everything)).chopped(1)), JournalEvent(everything));
}

// Other JSON text of a page, as another writer might put it, reads as it
// did through the document.
TEST(JournalCodec, APageLineInAnotherJsonFormReadsAlike)
{
    const JournalPage page{{1, 2}, 3, {record(QStringLiteral("é/𠮷"))}, {QStringLiteral("k")}};
    const char *const forms[] = {
        R"({"e":"page","at":[1,2],"page":3,"records":[["é/𠮷"]],"keys":["k"]})",
        R"({ "at" : [1, 2], "e": "page", "keys": ["k"], "page": 3, "records": [["é/𠮷"]] })",
        R"({"at":[1,2],"e":"page","keys":["\u006b"],"page":3.0,"records":[["\u00E9\/\ud842\udfb7"]]})",
        R"({"at":[1,2],"e":"page","keys":["k"],"page":3,"records":[["é/𠮷","","","","","","","","","","","","",""]]})",
    };
    for (const char *form : forms)
        EXPECT_EQ(journalEventOf(QByteArrayView(form)), JournalEvent(page)) << form;
    // Not JSON, though the shape is the writer's.
    const char *const broken[] = {
        "{\"at\":[1,2],\"e\":\"page\",\"page\":3,\"records\":[[\"\xed\xa0\x80\"]]}",
        "{\"at\":[1,2],\"e\":\"page\",\"page\":3,\"records\":[[\"\xc0\xaf\"]]}",
        // After a run of Japanese text: a sequence cut short, an overlong
        // one, a surrogate.
        "{\"at\":[1,2],\"e\":\"page\",\"page\":3,\"records\":[[\"\xe6\x97\xa5\xe6\x9c\xac\xe6\x9c\"]]}",
        "{\"at\":[1,2],\"e\":\"page\",\"page\":3,\"records\":[[\"\xe6\x97\xa5\xe6\x9c\xac\xe0\x80\xaf\"]]}",
        "{\"at\":[1,2],\"e\":\"page\",\"page\":3,\"records\":[[\"\xe6\x97\xa5\xe6\x9c\xac\xed\xa0\x80\"]]}",
        R"({"at":[1,2],"e":"page","page":3,"records":[["a"]]}x)",
        R"({"at":[1,2],"e":"page","page":3,"records":[["a"])",
        R"({"at":[1,2],"e":"page","page":03,"records":[]})",
    };
    // Each of these reads as nothing, never as a partial page: invalid UTF-8, text after the
    // object, an unclosed array and a number with a leading zero.
    for (const char *line : broken)
        EXPECT_FALSE(journalEventOf(QByteArrayView(line)).has_value()) << line;
}

TEST(JournalCodec, LinesThatAreNotWholeEventsReadAsNothing)
{
    // Each line is missing a member, holds one of the wrong type or range, or names an unknown
    // event or outcome. Fifteen fields is more than the 14 the accepted form holds, and an export
    // size of -2 fails where -1 reads.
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
    // The line has no complete member, so it reads as complete and without coverage.
    ASSERT_TRUE(older && std::holds_alternative<JournalArea>(*older));
    EXPECT_TRUE(std::get<JournalArea>(*older).complete);
    EXPECT_FALSE(std::get<JournalArea>(*older).coverage.has_value());

    // A start of another version, or with conditions that are not whole.
    QByteArray start = journalLine(startOf()).chopped(1);
    // start is a written start line without its newline. Changing the version, the net mode, the
    // duplicate rule, or the first column to field 14 each makes the whole line unreadable.
    EXPECT_FALSE(journalEventOf(QByteArray(start).replace("\"v\":1", "\"v\":2")).has_value());
    EXPECT_FALSE(journalEventOf(QByteArray(start).replace("\"netMode\":\"C\"", "\"netMode\":\"D\"")).has_value());
    EXPECT_FALSE(journalEventOf(QByteArray(start).replace("\"duplicateRule\":2", "\"duplicateRule\":3")).has_value());
    // A column that names no field of a record.
    EXPECT_FALSE(journalEventOf(QByteArray(start).replace("\"columns\":[[11,", "\"columns\":[[14,")).has_value());
}
