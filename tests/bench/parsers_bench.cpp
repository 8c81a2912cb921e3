// Parsing cost of a full result page per layout, and the cost of the
// duplicate check as a run grows.

#include "extract/addlisting.h"
#include "extract/layoutaparser.h"
#include "extract/layoutbcparser.h"
#include "extract/runcontext.h"
#include "output/columnset.h"

#include <QString>

#include <benchmark/benchmark.h>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

constexpr int kEntriesPerPage = 50;

QString entryA(int i)
{
    const QString n = QString::number(i);
    return u"<div class=\"box-shop-07\"><div class=\"head\"><h2><a href=\"/shop/KN"_s + n
        + u"/\" target=\"_blank\">株式会社テスト商店"_s + n + u"</a></h2></div>"
          "<div class=\"image\"><img src=\"/img/s.jpg\" alt=\"\"></div><p>駅前の老舗です。営業時間は10時から19時まで。</p>"
          "<table><tr><th>住所</th><td>〒100-0001　東京都千代田区千代田1-"_s + n
        + u" <a href=\"/shop/KN1/map/\"><img src=\"/img/btn_map_01.gif\"></a></td></tr>"
          "<tr><th>TEL</th><td><a href=\"/guide/phonemark.html\"><img src=\"/img/icon_teltype-delegate_01.gif\"></a>"
          "<b>03-1111-"_s + n + u"</b></td></tr>"
          "<tr><th>URL</th><td>http://shop"_s + n + u".example.jp/</td></tr></table>"
          "<a href=\"mailto:info@shop.example.jp\"  onclick=\"openMail()\">メール</a></div>"
          "<ul class=\"list-status-01\"><li>地図</li><li>クチコミ</li></ul>\r\n"_s;
}

QString entryB(int i)
{
    const QString n = QString::number(i);
    return u"<div class=\"normalResultsBox\"><h4 class=\"clearfix\"><a href=\"/shop/KN"_s + n
        + u"/\" target=\"_blank\">株式会社テスト商店"_s + n + u"</a></h4>"
          "<div class=\"iconLinks\"><a href=\"#\">icon</a></div><p>駅前の老舗です。</p>"
          "<p><span class=\"inlineSmallHeader\">住所</span> 〒150-0001　東京都渋谷区神宮前1-"_s + n
        + u" <a href=\"/shop/KN1/map/\">地図</a></p>"
          "<p><span class=\"inlineSmallHeader\">TEL</span><a href=\"/guide/phonemark.html\">(代)</a>03-5555-"_s + n
        + u"</p><p><span class=\"inlineSmallHeader\">URL</span>http://shop"_s + n + u".example.jp/</ br></p></div>\r\n"_s;
}

QString entryC(int i)
{
    const QString n = QString::number(i);
    return u"<h4><a href=\"/shop/KN"_s + n + u"/\" target=\"_blank\">支店"_s + n + u"</a></h4>"
          "<div class=\"iconLinks\"></div><p>駅前店</p>"
          "<p><span class=\"inlineSmallHeader\">住所</span>〒100-0005&nbsp;東京都千代田区丸の内1-"_s + n
        + u"&nbsp;<a href=\"/map/\">地図</a></p>"
          "<p><span class=\"inlineSmallHeader\">TEL</span>03-0000-"_s + n + u"</p>\r\n"_s;
}

// A page of the size the service sends: navigation around 50 entries.
QString page(QString (*entry)(int))
{
    QString text = u"<!DOCTYPE html><html><head><title>検索結果</title><script>var x = 1;</script></head><body>"_s;
    text += QString(u"<nav>メニュー</nav>"_s).repeated(40);
    for (int i = 0; i < kEntriesPerPage; ++i)
        text += entry(i);
    text += u"<div class=\"bottomNav\"></div></body></html>"_s;
    return text;
}

class BenchRun : public RunContext
{
public:
    BenchRun()
    {
        baseAddress = u"http://dir.test"_s;
        formatRow = [this](const RecData &r) { return Set_Col_Data(columns, r).value_or(QString()); };
    }
    ColumnSet columns;
};

using Parser = QString (*)(RunContext &, QStringView, int &, const QString &, const QString &, const QString &);

void parsePage(benchmark::State &state, Parser parse, QString (*entry)(int))
{
    const QString text = page(entry);
    const QString pref = u"東京都"_s;
    const QString city = u"千代田区"_s;
    const QString word = u"テスト"_s;
    for (auto _ : state) {
        BenchRun run;
        int counter = 1;
        benchmark::DoNotOptimize(parse(run, text, counter, pref, city, word));
        if (counter != kEntriesPerPage + 1)
            state.SkipWithError("page not fully read");
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LayoutA(benchmark::State &state) { parsePage(state, &Get_Data_Main, &entryA); }
void BM_LayoutB(benchmark::State &state) { parsePage(state, &Get_Data_Main2, &entryB); }
void BM_LayoutC(benchmark::State &state) { parsePage(state, &Get_Data_Main3, &entryC); }
BENCHMARK(BM_LayoutA);
BENCHMARK(BM_LayoutB);
BENCHMARK(BM_LayoutC);

// Duplicate rule 1 over a run of N distinct records: time per record must
// not grow with N.
void BM_DuplicateRuleRun(benchmark::State &state)
{
    const int records = int(state.range(0));
    ListingValues v;
    v.lineType = u"代表"_s;
    v.address = u"東京都千代田区千代田1-1"_s;
    const QString pref = u"東京都"_s;
    const QString city = u"千代田区"_s;
    for (auto _ : state) {
        BenchRun run;
        run.duplicateRule = DuplicateRule::SamePhoneNameAddress;
        QString rows;
        int counter = 1;
        for (int i = 0; i < records; ++i) {
            v.name = u"株式会社テスト商店"_s + QString::number(i);
            v.number = u"03-1111-"_s + QString::number(i);
            Add_Listing(run, v, pref, city, false, rows, counter);
        }
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_DuplicateRuleRun)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
