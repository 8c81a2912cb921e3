/*
 * Tests the history codec, which turns a finished run and its search conditions into a
 * HistoryEntry with historyEntryOf and turns an entry back into RestoredConditions with
 * restoredConditionsOf. Helpers build conditions for each SearchMode and the FinishedRun that such
 * a search would report. They also pass the entry through toLine and fromFields, so the round trip
 * uses the file's text form. Other cases edit single fields of a written entry to show how unknown
 * codes restore. They also show that damaged column lists drop only the output settings.
 */
#include "output/historycodec.h"

#include <gtest/gtest.h>

#include <functional>

#include "qtprinters.h"

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// Swapping positions 0 and 7 and turning off position 2 shows up in the written line as ColTag
// 7|…|0 and a 0 in ColOutPut's third slot.
ColumnSet reorderedColumns()
{
    ColumnSet columns;
    columns.swap(0, 7);
    columns.positions[2].output = false;
    columns.quote = true;
    return columns;
}

SearchConditions conditionsOf(SearchMode mode)
{
    SearchConditions c;
    c.mode = mode;
    c.prefecture = u"東京都"_s;
    // 港区 is unticked, so it appears neither in the run's cities nor in the restored city names.
    c.cities = {{u"千代田区"_s, u"13101"_s, true}, {u"港区"_s, u"13103"_s, false}, {u"新宿区"_s, u"13104"_s, true}};
    c.columns = reorderedColumns();
    c.withTitle = true;
    c.mailOnly = true;
    c.duplicateRule = DuplicateRule::SameNameAddress;
    switch (mode) {
    case SearchMode::Industry:
        c.majorIndex = 13;
        c.middleName = u"飲食店"_s;
        c.middleId = u"76"_s;
        break;
    case SearchMode::Keyword: c.keyword = u"ラーメン"_s; break;
    case SearchMode::CompanyName: c.companyName = u"山田商店"_s; break;
    }
    return c;
}

// What the run reports after reading every ticked area of the conditions.
FinishedRun runOf(const SearchConditions &c)
{
    FinishedRun run;
    run.modeLabel = searchModeLabel(c.mode);
    run.prefecture = c.prefecture;
    run.searchTerm = c.mode == SearchMode::Keyword ? c.keyword : c.companyName;
    QStringList categories;
    // Categories come from the search term outside industry mode, from the middle category when
    // all minors are taken, and otherwise from each ticked minor.
    if (c.mode != SearchMode::Industry)
        categories << run.searchTerm;
    else if (c.allMinors)
        categories << c.middleName;
    for (const ConditionRow &minor : c.minors) {
        if (minor.checked && !c.allMinors)
            categories << minor.name;
    }
    run.categories = categories;
    for (const ConditionRow &city : c.cities) {
        if (city.checked)
            run.cities << city.name;
    }
    run.start = QDateTime(QDate(2026, 12, 6), QTime(9, 5, 3));
    run.end = QDateTime(QDate(2026, 12, 6), QTime(10, 15, 40));
    run.total = 120;
    return run;
}

// The entry as it comes back from the history file's line.
HistoryEntry throughTheFile(const HistoryEntry &entry)
{
    // Splitting on the line's trailing comma leaves an empty last piece, which fromFields must
    // accept.
    return HistoryEntry::fromFields(entry.toLine().split(u','));
}

} // namespace

TEST(HistoryCodec, EverySearchModeComesBackAsItWasSearched)
{
    SearchConditions chosenMinors = conditionsOf(SearchMode::Industry);
    chosenMinors.allMinors = false;
    // そば店 is unticked, so only すし店 and 喫茶店 should come back as minor names.
    chosenMinors.minors = {{u"すし店"_s, u"762"_s, true}, {u"そば店"_s, u"763"_s, false}, {u"喫茶店"_s, u"767"_s, true}};
    chosenMinors.selectedMinor = u"すし店"_s;
    SearchConditions quotedWithoutTitle = conditionsOf(SearchMode::Keyword);
    quotedWithoutTitle.withTitle = false;
    const SearchConditions cases[] = {
        conditionsOf(SearchMode::Industry),
        chosenMinors,
        conditionsOf(SearchMode::Keyword),
        conditionsOf(SearchMode::CompanyName),
        quotedWithoutTitle,
    };
    for (const SearchConditions &c : cases) {
        SCOPED_TRACE(searchModeLabel(c.mode).toStdString() + (c.allMinors ? "" : " chosen minors")
                     + (c.withTitle ? "" : " without title"));
        // Each case runs the full chain: run and conditions to entry, entry to line and back, then
        // entry to restored conditions.
        const RestoredConditions r = restoredConditionsOf(throughTheFile(historyEntryOf(runOf(c), c)));

        EXPECT_EQ(r.mode, c.mode);
        EXPECT_EQ(r.searchText, c.mode == SearchMode::Keyword       ? c.keyword
                                : c.mode == SearchMode::CompanyName ? c.companyName
                                                                    : QString());
        if (c.mode == SearchMode::Industry) {
            EXPECT_EQ(r.majorIndex, c.majorIndex);
            EXPECT_EQ(r.middleName, c.middleName);
        } else {
            EXPECT_FALSE(r.majorIndex.has_value());
            EXPECT_TRUE(r.middleName.isEmpty());
        }
        // Minor names are restored only when specific minors were chosen.
        EXPECT_EQ(r.minorNames, c.allMinors ? QStringList() : (QStringList{u"すし店"_s, u"喫茶店"_s}));
        EXPECT_EQ(r.prefecture, c.prefecture);
        EXPECT_EQ(r.cityNames, (QStringList{u"千代田区"_s, u"新宿区"_s}));
        ASSERT_TRUE(r.output.has_value()) << r.damage.toStdString();
        // The restored output must match the column order, the quote flag and the other output
        // switches set in conditionsOf.
        EXPECT_EQ(*r.output, (RestoredOutput{c.columns, c.withTitle, c.faxOnly, c.mailOnly, c.duplicateRule,
                                             c.allMinors}));
        EXPECT_TRUE(r.damage.isEmpty());
    }
}

TEST(HistoryCodec, EntryOfARunInTheFilesTerms)
{
    SearchConditions c = conditionsOf(SearchMode::Keyword);
    FinishedRun run = runOf(c);
    run.searchTerm = u"ラーメン＆餃子"_s;
    run.categories = {run.searchTerm};
    // The city written as "三宅島、三宅村" appears in Shiku as two names, 三宅島|三宅村, so the ideographic
    // comma becomes the list separator.
    run.cities = {u"千代田区"_s, u"三宅島、三宅村"_s};
    run.outcome = RunOutcome::Stopped;

    // In keyword mode, TypeID is 1, Key repeats the search term, and the industry fields stay
    // empty.
    EXPECT_EQ(historyEntryOf(run, c).toLine(),
              u"キーワード,ラーメン＆餃子,東京都,2026/12/06 9:05:03,2026/12/06 10:15:40,120,中断終了,"
              u"1,ラーメン＆餃子,,,,東京都,千代田区|三宅島|三宅村,7|1|2|3|4|5|6|0|8|9|10|11,"
              u"1|1|0|1|1|1|1|1|1|1|1|1,1,1,0,1,2,1,"_s);

    struct Outcome { RunOutcome outcome; QString text; };
    for (const Outcome &o : {Outcome{RunOutcome::Normal, u"正常終了"_s}, Outcome{RunOutcome::Stopped, u"中断終了"_s},
                             Outcome{RunOutcome::Failed, u"エラー終了"_s}}) {
        run.outcome = o.outcome;
        EXPECT_EQ(historyEntryOf(run, c).result, o.text);
    }

    // A run stopped before its first area names no mode.
    FinishedRun early = runOf(c);
    early.modeLabel.clear();
    early.cities.clear();
    const HistoryEntry e = historyEntryOf(early, c);
    EXPECT_TRUE(e.kind.isEmpty());
    EXPECT_TRUE(e.Shiku.isEmpty());
    EXPECT_EQ(e.TypeID, u"1"_s);
}

TEST(HistoryCodec, CodesOutsideTheWrittenOnesRestoreAsTheWindowReadsThem)
{
    const SearchConditions c = conditionsOf(SearchMode::Industry);
    const HistoryEntry written = historyEntryOf(runOf(c), c);
    struct Case
    {
        const char *what;
        std::function<void(HistoryEntry &)> change;
        std::function<void(const RestoredConditions &)> check;
    };
    const Case cases[] = {
        {"an unknown TypeID is a name search", [](HistoryEntry &e) { e.TypeID = u"9"_s; e.Key = u"山田"_s; },
         [](const RestoredConditions &r) {
             EXPECT_EQ(r.mode, SearchMode::CompanyName);
             EXPECT_EQ(r.searchText, u"山田"_s);
         }},
        {"no major category when GyoDai is no index", [](HistoryEntry &e) { e.GyoDai = u"-1"_s; },
         [](const RestoredConditions &r) { EXPECT_FALSE(r.majorIndex.has_value()); }},
        {"an older entry without ChkGyo chose its minors", [](HistoryEntry &e) { e.ChkGyo.clear(); },
         [](const RestoredConditions &r) {
             EXPECT_EQ(r.minorNames, QStringList{u"飲食店"_s});
             EXPECT_FALSE(r.output->allMinors);
         }},
        {"duplicate rule: empty is none", [](HistoryEntry &e) { e.ChkData.clear(); },
         [](const RestoredConditions &r) { EXPECT_EQ(r.output->duplicateRule, DuplicateRule::None); }},
        {"duplicate rule: 1", [](HistoryEntry &e) { e.ChkData = u"1"_s; },
         [](const RestoredConditions &r) { EXPECT_EQ(r.output->duplicateRule, DuplicateRule::SamePhoneNameAddress); }},
        {"duplicate rule: anything else is rule 2", [](HistoryEntry &e) { e.ChkData = u"x"_s; },
         [](const RestoredConditions &r) { EXPECT_EQ(r.output->duplicateRule, DuplicateRule::SameNameAddress); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits its own copy, so one change cannot leak into the next.
        HistoryEntry e = written;
        c.change(e);
        const RestoredConditions r = restoredConditionsOf(e);
        ASSERT_TRUE(r.output.has_value());
        c.check(r);
    }
}

TEST(HistoryCodec, DamagedColumnsStopTheRestoreAfterTheArea)
{
    const SearchConditions c = conditionsOf(SearchMode::Keyword);
    const HistoryEntry written = historyEntryOf(runOf(c), c);
    struct Case { QString tags; QString switches; };
    // The cases are a list one tag short, a tag out of range, a tag that is not a number, and a
    // switch other than 0 or 1.
    const Case cases[] = {
        {u"0|1|2|3|4|5|6|7|8|9|10"_s, written.ColOutPut},
        {u"0|1|2|3|4|5|6|7|8|9|10|14"_s, written.ColOutPut},
        {u"0|1|2|3|4|5|6|7|8|9|10|x"_s, written.ColOutPut},
        {written.ColTag, u"1|1|1|1|1|1|1|1|1|1|1|2"_s},
    };
    for (const Case &d : cases) {
        SCOPED_TRACE(d.tags.toStdString() + " / " + d.switches.toStdString());
        HistoryEntry e = written;
        e.ColTag = d.tags;
        e.ColOutPut = d.switches;
        const RestoredConditions r = restoredConditionsOf(e);
        // Damaged columns drop only the output settings. The damage text quotes both lists, and
        // the search text and cities are still restored.
        EXPECT_FALSE(r.output.has_value());
        EXPECT_EQ(r.damage, u"履歴の出力項目（"_s + d.tags + u" / "_s + d.switches + u"）が正しくありません。"_s);
        EXPECT_EQ(r.searchText, u"ラーメン"_s);
        EXPECT_EQ(r.cityNames, (QStringList{u"千代田区"_s, u"新宿区"_s}));
    }
}
