/*
 * Makes business names, domains, branch names, towns and buildings from fixed word lists, drawing
 * every random choice from the SimRandom passed in. business and withKeyword combine a surname
 * with a trade word and build an ASCII domain from romaji or numbers; branch alone takes no
 * generator and is a pure function of its index.
 */
#include "directory-sim/namemaker.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

struct Word
{
    QString text;
    QString romaji;
};

const QList<Word> &surnames()
{
    static const QList<Word> words = {
        {u"山田"_s, u"yamada"_s}, {u"佐藤"_s, u"sato"_s}, {u"鈴木"_s, u"suzuki"_s},
        {u"高橋"_s, u"takahashi"_s}, {u"田中"_s, u"tanaka"_s}, {u"伊藤"_s, u"ito"_s},
        {u"渡辺"_s, u"watanabe"_s}, {u"中村"_s, u"nakamura"_s}, {u"小林"_s, u"kobayashi"_s},
        {u"加藤"_s, u"kato"_s}, {u"吉田"_s, u"yoshida"_s}, {u"山本"_s, u"yamamoto"_s},
        {u"松本"_s, u"matsumoto"_s}, {u"井上"_s, u"inoue"_s}, {u"木村"_s, u"kimura"_s},
        {u"林"_s, u"hayashi"_s}, {u"斎藤"_s, u"saito"_s}, {u"清水"_s, u"shimizu"_s},
        {u"山口"_s, u"yamaguchi"_s}, {u"森"_s, u"mori"_s},
    };
    return words;
}

const QList<Word> &trades()
{
    static const QList<Word> words = {
        {u"商事"_s, u"shoji"_s}, {u"商店"_s, u"shoten"_s}, {u"工務店"_s, u"koumuten"_s},
        {u"建設"_s, u"kensetsu"_s}, {u"製作所"_s, u"seisakusho"_s}, {u"産業"_s, u"sangyo"_s},
        {u"興業"_s, u"kogyo"_s}, {u"不動産"_s, u"fudosan"_s}, {u"設備"_s, u"setsubi"_s},
        {u"電機"_s, u"denki"_s}, {u"運輸"_s, u"unyu"_s}, {u"食品"_s, u"foods"_s},
        {u"企画"_s, u"kikaku"_s}, {u"クリニック"_s, u"clinic"_s}, {u"歯科医院"_s, u"dental"_s},
        {u"食堂"_s, u"shokudo"_s}, {u"整骨院"_s, u"seikotsu"_s}, {u"美容室"_s, u"salon"_s},
        {u"事務所"_s, u"office"_s}, {u"サービス"_s, u"service"_s},
    };
    return words;
}

const QList<Word> &latinWords()
{
    static const QList<Word> words = {
        {u"Sunrise"_s, u"sunrise"_s}, {u"Blue Ocean"_s, u"blueocean"_s},
        {u"Green Field"_s, u"greenfield"_s}, {u"Star Line"_s, u"starline"_s},
        {u"Maple"_s, u"maple"_s}, {u"Apex"_s, u"apex"_s}, {u"Nova"_s, u"nova"_s},
        {u"Pioneer"_s, u"pioneer"_s},
    };
    return words;
}

const QList<Word> &fullWidthWords()
{
    static const QList<Word> words = {
        {u"ＡＢＣ"_s, u"abc"_s}, {u"ＳＫＹ"_s, u"sky"_s}, {u"ＮＥＸＴ"_s, u"next"_s},
        {u"ＴＯＰ"_s, u"top"_s}, {u"ＪＡＰＡＮ"_s, u"japan"_s},
    };
    return words;
}

const QList<QString> &places()
{
    static const QList<QString> words = {
        u"中央"_s, u"駅前"_s, u"本町"_s, u"新町"_s, u"旭"_s, u"若葉"_s, u"桜"_s, u"緑"_s,
        u"東"_s, u"西"_s, u"南"_s, u"北"_s,
    };
    return words;
}

} // namespace

NameMaker::Name NameMaker::business(SimRandom &rng)
{
    const Word &s = rng.pick(surnames());
    const Word &t = rng.pick(trades());
    const QString core = s.text + t.text;
    const QString domain = s.romaji + u'-' + t.romaji;
    // One uniform draw picks the form by cumulative bounds: 22% 株式会社 first, 12% after, 10% （株）
    // first, 5% after, 6% 有限会社, 4% （有）, 3% ㈱, 15% plain, 6% place, 5% Latin Co.,Ltd., 4%
    // full-width, 3% Latin with trade, 5% quoted. For example u = 0.5 falls between 0.49 and 0.55
    // and gives 有限会社 plus the core.
    const double u = rng.unit();
    if (u < 0.22)
        return {u"株式会社"_s + core, domain};
    if (u < 0.34)
        return {core + u"株式会社"_s, domain};
    if (u < 0.44)
        return {u"（株）"_s + core, domain};
    if (u < 0.49)
        return {core + u"（株）"_s, domain};
    if (u < 0.55)
        return {u"有限会社"_s + core, domain};
    if (u < 0.59)
        return {u"（有）"_s + core, domain};
    if (u < 0.62)
        return {u"㈱"_s + core, domain};
    if (u < 0.77)
        return {core, domain};
    // Place words have no romaji, so this domain uses the trade word with a number from between(1,
    // 99).
    if (u < 0.83) {
        const QString &p = rng.pick(places());
        return {p + t.text, t.romaji + u"-"_s + QString::number(rng.between(1, 99))};
    }
    if (u < 0.88) {
        const Word &l = rng.pick(latinWords());
        // This form carries the ASCII comma of "Co.,Ltd.".
        return {l.text + u" Co.,Ltd."_s, l.romaji};
    }
    if (u < 0.92) {
        const Word &f = rng.pick(fullWidthWords());
        return {f.text + t.text, f.romaji + u'-' + t.romaji};
    }
    if (u < 0.95) {
        const Word &l = rng.pick(latinWords());
        return {l.text + u' ' + t.text, l.romaji + u'-' + t.romaji};
    }
    const Word &l = rng.pick(latinWords());
    return {core + u" \""_s + l.text + u'"', domain};
}

NameMaker::Name NameMaker::withKeyword(SimRandom &rng, const QString &typed)
{
    // A keyword can be anything a client sends; inside a name it must not
    // break the markup or read as a line type mark.
    QString keyword = typed;
    // Line breaks are dropped and markup characters become full-width; parentheses turn full-width
    // so no "(代)" or "(＃)" can form, and F専, F兼 and Ｑ２ are altered so they no longer match the
    // text marks LayoutBWriter::phoneParagraph writes.
    keyword.remove(u'\r').remove(u'\n');
    keyword.replace(u'<', u'＜').replace(u'>', u'＞').replace(u'&', u'＆');
    keyword.replace(u'(', u'（').replace(u')', u'）');
    keyword.replace(u"F専"_s, u"Ｆ専"_s).replace(u"F兼"_s, u"Ｆ兼"_s).replace(u"Ｑ２"_s, u"Ｑ2"_s);
    const Word &s = rng.pick(surnames());
    const Word &t = rng.pick(trades());
    // The domain never uses the keyword, only a surname and a number from between(100, 999), so it
    // stays ASCII.
    const QString domain = s.romaji + u'-' + QString::number(rng.between(100, 999));
    // below(5) picks one of five forms; the default covers the fifth, a place word before the
    // keyword.
    switch (rng.below(5)) {
    case 0:
        return {keyword, domain};
    case 1:
        return {s.text + keyword, domain};
    case 2:
        return {keyword + rng.pick(places()) + u"店"_s, domain};
    case 3:
        return {keyword + t.text, domain};
    default:
        return {rng.pick(places()) + keyword, domain};
    }
}

// Index 0 is 本店, 1 through 12 map to the twelve place words (2 gives 駅前店), and later indices count
// offices from 第2営業所 at 13 upward. i is expected to be zero or more.
QString NameMaker::branch(int i)
{
    if (i == 0)
        return u"本店"_s;
    if (i <= places().size())
        return places().at(i - 1) + u"店"_s;
    return u"第"_s + QString::number(i - places().size() + 1) + u"営業所"_s;
}

QString NameMaker::town(SimRandom &rng)
{
    static const QList<QString> towns = {
        u"本町"_s, u"中町"_s, u"栄町"_s, u"旭町"_s, u"緑町"_s, u"若葉"_s, u"桜台"_s, u"東町"_s,
        u"西町"_s, u"大手町"_s, u"新町"_s, u"泉"_s, u"幸町"_s, u"元町"_s, u"宮前"_s,
    };
    return rng.pick(towns);
}

QString NameMaker::building(SimRandom &rng)
{
    const Word &s = rng.pick(surnames());
    // Half the time a floor in a named building such as 山田ビル3F, otherwise a numbered apartment
    // such as 第2山田マンション305号.
    if (rng.chance(0.5))
        return s.text + u"ビル"_s + QString::number(rng.between(1, 9)) + u'F';
    return u"第"_s + QString::number(rng.between(1, 3)) + s.text + u"マンション"_s
        + QString::number(rng.between(101, 905)) + u"号"_s;
}

} // namespace narute::sim
