/*
 * Tests how search words are widened and how company-form abbreviations are expanded, how query
 * URLs are built, and which search conditions are refused. The refusals come with their prompt and
 * the control to focus, and the start-of-download confirmation is checked as well. Each case goes
 * through the library functions directly, with no fakes.
 */
#include "harvest/conditioncheck.h"
#include "harvest/querybuilder.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace Qt::StringLiterals;

TEST(QueryBuilder, WidthReplacementAndCompanyForms)
{
    // The typed word is what the user enters. The shown word is the widened form placed back in
    // the field, and the sent word is that form after expansion.
    struct Case { QString typed; QString shown; QString sent; };
    const Case cases[] = {
        {u"A&B"_s, u"A＆B"_s, u"A＆B"_s},
        {u" (株)山田 "_s, u"（株）山田"_s, u"株式会社山田"_s},
        {u"㈲佐藤,'*%=+?|<>"_s, u"㈲佐藤，’＊％＝＋？｜＜＞"_s, u"有限会社佐藤，’＊％＝＋？｜＜＞"_s},
        {u"(社)協会(財)基金"_s, u"（社）協会（財）基金"_s, u"社団法人協会財団法人基金"_s},
        {u"　全角空白"_s, u"　全角空白"_s, u"　全角空白"_s}, // an ideographic space is not a blank
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The cases show that expansion runs on the already widened text, so the abbreviations it
        // matches are in full-width form, such as "（株）".
        const QString shown = widenSearchWord(c.typed);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(expandCompanyForms(shown), c.sent);
    }
}

TEST(QueryBuilder, Urls)
{
    // The city code becomes ad and the industry code becomes gr; the remaining parameters are
    // fixed.
    EXPECT_EQ(industryQueryUrl(u"http://dir.test"_s, u"13101"_s, u"761"_s),
              u"http://dir.test/dir_result/?ad=13101&gr=761&cp=0&tb=1&st=1&pg=1&sk=3&srk=1&num=50"_s);
    // The keyword is percent-encoded byte by byte, with the space sent as '+'.
    EXPECT_EQ(keywordQueryUrl(u"http://dir.test"_s, u"13101"_s, u"A＆B ラーメン"_s),
              u"http://dir.test/result/?ad=13101&kw=A%81%95B+%83%89%81%5B%83%81%83%93&num=50"_s);
}

TEST(ConditionCheck, RefusalsInOrder)
{
    // The only base needed for acceptance is a single ticked city; every case below edits a copy
    // of this.
    SearchConditions valid;
    valid.cities = {{u"千代田区"_s, u"13101"_s, true}};

    struct Case {
        const char *what;
        std::function<void(SearchConditions &)> change;
        QString message; // empty: accepted
        ConditionFocus focus;
    };
    // The case for accepted conditions never reads its focus field. The "no column" case also
    // clears the cities, so getting the column message shows that the column check runs before the
    // city check. The blank keyword "   " is refused as blank, yet " 麺" passes the two-letter
    // minimum, so a leading blank appears to count as a letter.
    const Case cases[] = {
        {"valid industry search", [](SearchConditions &) {}, u""_s, ConditionFocus::CityList},
        {"no column", [](SearchConditions &c) { for (auto &p : c.columns.positions) p.output = false; c.cities.clear(); },
         u"出力項目が１つも指定されていません。"_s, ConditionFocus::FirstColumnSwitch},
        {"blank keyword", [](SearchConditions &c) { c.mode = SearchMode::Keyword; c.keyword = u"   "_s; },
         u"キーワードを正しく指定してください。"_s, ConditionFocus::Keyword},
        {"one-letter keyword", [](SearchConditions &c) { c.mode = SearchMode::Keyword; c.keyword = u"麺"_s; },
         u"キーワードを２文字以上で指定してください。"_s, ConditionFocus::Keyword},
        {"one letter after a blank passes", [](SearchConditions &c) { c.mode = SearchMode::Keyword; c.keyword = u" 麺"_s; },
         u""_s, ConditionFocus::CityList},
        {"blank name", [](SearchConditions &c) { c.mode = SearchMode::CompanyName; },
         u"店舗・会社名を正しく指定してください。"_s, ConditionFocus::CompanyName},
        {"short name", [](SearchConditions &c) { c.mode = SearchMode::CompanyName; c.companyName = u"A"_s; },
         u"店舗・会社名を２文字以上で指定してください。"_s, ConditionFocus::CompanyName},
        {"no minor ticked", [](SearchConditions &c) { c.allMinors = false; c.minors = {{u"a"_s, u"1"_s, false}}; },
         u"業種が指定されていません。"_s, ConditionFocus::MinorList},
        {"no municipality", [](SearchConditions &c) { c.cities[0].checked = false; },
         u"市区町村が指定されていません。"_s, ConditionFocus::CityList},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SearchConditions conditions = valid;
        c.change(conditions);
        // An empty optional means the conditions were accepted; otherwise it carries both the
        // prompt and the control to focus.
        const auto error = checkConditions(conditions);
        if (c.message.isEmpty()) {
            EXPECT_FALSE(error.has_value());
            continue;
        }
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->prompt.text, c.message);
        EXPECT_EQ(error->prompt.title, u"ダウンロード条件エラー"_s);
        EXPECT_EQ(error->prompt.icon, PromptIcon::Critical);
        EXPECT_EQ(error->focus, c.focus);
    }
}

TEST(ConditionCheck, ConfirmationNamesTheMode)
{
    EXPECT_EQ(confirmationPrompt(NetMode::B).title, u"ダウンロード開始！！モードＢ"_s);
    EXPECT_EQ(confirmationPrompt(NetMode::C).title, u"ダウンロード開始！！モードＣ"_s);
    // An unknown mode is captioned as mode A.
    EXPECT_EQ(confirmationPrompt(NetMode::Unknown).title, u"ダウンロード開始！！モードＡ"_s);
    EXPECT_EQ(confirmationPrompt(NetMode::A).buttons, PromptButtons::YesNo);
}
