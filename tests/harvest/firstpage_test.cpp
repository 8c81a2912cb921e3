/*
 * Checks classifyFirstPage, which reads the first result page of an area search and returns
 * whether it has data, the announced total, a status text for an area that yields nothing, any
 * count error, a replacement URL and the industry breakdown links. A table of pages runs through
 * one search word and base URL; two further tests cover a count that does not parse and the
 * breakdown list itself.
 */
#include "harvest/firstpage.h"

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace narute;
using namespace Qt::StringLiterals;

TEST(FirstPage, Classification)
{
    const QString base = u"http://dir.test"_s;
    struct Case {
        const char *what;
        QString page;
        bool hasData;
        qint32 total;
        QString status;
        QString url;
    };
    // Shared by two cases: the page listing several place candidates, and a breakdown whose
    // industries do not name the search word.
    const QString candidates = u"検索結果1,000件以上、複数候補がありましたので、データを取得できませんでした。"_s;
    // The link text holds the search word, so the expected result is data with a total of 1000 and
    // a replacement URL made from the base plus the link with "&amp;" turned into "&".
    const QString breakdown = u"<p>検索条件を絞ってください</p>●検索結果の業種内訳から業種を指定して絞り込んでください<ul>"
                              "<li><a href=\"/dir_result/?ad=13101&amp;gr=761\">ラーメン店(120)</a></li></ul>"_s;
    // A count marker without its closing part counts as no hits, not as a count error; the busy
    // text gives its own status only when the closing tag and full stop follow it, else the
    // generic error.
    const Case cases[] = {
        {"count", u"<p>検索結果<span>1,234件</span></p>"_s, true, 1234, u""_s, u""_s},
        {"count, other form", u"<p>検索した結果 56 件です</p>"_s, true, 56, u""_s, u""_s},
        {"count zero", u"<p>検索結果<span>0件</span></p>"_s, false, 0, u"該当結果なし"_s, u""_s},
        {"count marker without its end", u"<p>検索結果<span>12</p>"_s, false, 0, u"該当結果なし"_s, u""_s},
        {"too many, candidates", u"検索条件を絞ってください。渋谷には複数候補が存在します。"_s, false, 0, candidates, u""_s},
        {"too many, breakdown naming the word", breakdown, true, 1000, u""_s,
         u"http://dir.test/dir_result/?ad=13101&gr=761"_s},
        {"too many, breakdown without the word", QString(breakdown).replace(u"ラーメン"_s, u"そば"_s), false, 0,
         candidates, u""_s},
        {"too many, several industries", u"検索結果が1000件を越えました【業種を指定する】"_s, false, 0,
         u"【複数業種】候補ありますので、データを取得できませんでした。"_s, u""_s},
        {"too many", u"検索結果が1000件を越えました"_s, false, 0, u"検索結果1,000件以上、データを取得できませんでした。"_s, u""_s},
        {"no such industry", u"入力された業種に該当する業種がありません。"_s, false, 0, u"該当結果なし"_s, u""_s},
        {"nothing found", u"<b>入力された検索条件に合致するものがありません。</b>"_s, false, 0, u"該当結果なし"_s, u""_s},
        {"over 5000", u"検索結果が5000件を越えました。"_s, false, 0,
         u"検索結果5,000件以上なので、、データを取得できませんでした。"_s, u""_s},
        {"re-enter", u"条件を再入力してください。"_s, false, 0, u"該当結果なし"_s, u""_s},
        {"busy", u"<p>ただいま大変混み合っております。しばらくしてからやりなおしてください。</p>。"_s, false, 0,
         u"通信エラー（iタウンページ混雑）、データを取得できませんでした。"_s, u""_s},
        {"busy page not ending in the full stop", u"ただいま大変混み合っております。しばらくしてからやりなおしてください。</p>"_s,
         false, 0, u"エラー、データを取得できませんでした。"_s, u""_s},
        {"anything else", u"<html>メンテナンス中</html>"_s, false, 0, u"エラー、データを取得できませんでした。"_s, u""_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const FirstPageVerdict v = classifyFirstPage(c.page, u"ラーメン"_s, base);
        EXPECT_EQ(v.hasData, c.hasData);
        EXPECT_EQ(v.total, c.total);
        EXPECT_EQ(v.status, c.status);
        EXPECT_EQ(v.replacementUrl, c.url);
        // No table case sets a count error, not even the marker without its end.
        EXPECT_TRUE(v.countError.isEmpty());
    }
}

TEST(FirstPage, CountThatIsNotANumberFailsTheArea)
{
    // A count found but not a number fails the area through countError rather than through a
    // status.
    const FirstPageVerdict v = classifyFirstPage(u"検索結果<span>たくさん件</span>"_s, u"x"_s, u"http://d"_s);
    EXPECT_FALSE(v.hasData);
    EXPECT_FALSE(v.countError.isEmpty());
}

// The breakdown's links, for a run that reads the area industry by
// industry: only those of the list, whether or not one names the word.
TEST(FirstPage, BreakdownListsEveryIndustryOfIt)
{
    // Links before and after the list are left out; the names are trimmed, so " 専門料理店 " becomes
    // "専門料理店", and each href is decoded and joined to the base.
    const QString page = u"<a href=\"/top\">トップ</a><p>検索結果が1000件を越えました。</p>"
                         "●検索結果の業種内訳から業種を指定して絞り込んでください<ul>"
                         "<li><a href=\"/result/?ad=13101&amp;kw=x&amp;gr=761\">食堂，レストラン</a>（12件）</li>"
                         "<li><a href=\"/result/?ad=13101&amp;kw=x&amp;gr=762\"> 専門料理店 </a>（40件）</li>"
                         "</ul><a href=\"/help/\">ヘルプ</a>"_s;
    const QList<BreakdownLink> expected{
        {u"食堂，レストラン"_s, u"http://d/result/?ad=13101&kw=x&gr=761"_s},
        {u"専門料理店"_s, u"http://d/result/?ad=13101&kw=x&gr=762"_s},
    };
    // A word that names one industry and one that names none give the same breakdown.
    for (const QString &word : {u"専門料理店"_s, u"そば"_s}) {
        SCOPED_TRACE(word.toStdString());
        const FirstPageVerdict v = classifyFirstPage(page, word, u"http://d"_s);
        ASSERT_EQ(v.breakdown.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(v.breakdown[i].name, expected[i].name);
            EXPECT_EQ(v.breakdown[i].url, expected[i].url);
        }
    }
    // The page over 5000 has no breakdown list, so none is returned.
    EXPECT_TRUE(classifyFirstPage(u"検索結果が5000件を越えました。"_s, u"x"_s, u"http://d"_s).breakdown.isEmpty());
}
