#include "matchnormalise.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>

// The address rules of unifyAddressNotation. They run once per listing and
// customer entry, so each is one pass over the text, without regular
// expressions.
namespace narute::matchkey {
namespace {

char16_t foldedCharacter(char16_t c)
{
    switch (c) {
    case u'澤': return u'沢';
    case u'濱': return u'浜';
    case u'齋': return u'斎';
    case u'邊':
    case u'邉': return u'辺';
    case u'髙': return u'高';
    case 0xFA11: return u'崎'; // 﨑, which NFKC keeps
    case u'ヶ':
    case u'ヵ': return u'ケ';
    case u'之': return u'ノ';
    default: return c;
    }
}

// The characters a prefecture, a municipality or a district name ends with.
bool endsAdministrativeName(QChar c)
{
    static constexpr std::array<char16_t, 9> kEnds = {u'都', u'道', u'府', u'県', u'市', u'区', u'町', u'村', u'郡'};
    for (const char16_t e : kEnds) {
        if (c == e)
            return true;
    }
    return false;
}

bool isFoldedOrDropped(QChar c)
{
    return c == u'字' || foldedCharacter(c.unicode()) != c.unicode();
}

// Folds the characters and drops 大字 and 字 where a locality begins.
QString withFoldedCharacters(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), isFoldedOrDropped))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool localityStart = out.isEmpty() || endsAdministrativeName(out.back());
        if (localityStart && QStringView(text).sliced(i).startsWith(u"大字") && i + 2 < text.size()) {
            ++i;
            continue;
        }
        if (localityStart && text[i] == u'字' && i + 1 < text.size())
            continue;
        out.append(QChar(foldedCharacter(text[i].unicode())));
    }
    return out;
}

int kanjiDigit(QChar c)
{
    static constexpr std::array<char16_t, 9> kDigits = {u'一', u'二', u'三', u'四', u'五',
                                                        u'六', u'七', u'八', u'九'};
    for (size_t d = 0; d < kDigits.size(); ++d) {
        if (c == kDigits[d])
            return static_cast<int>(d) + 1;
    }
    return -1;
}

bool isKanjiNumeral(QChar c)
{
    return kanjiDigit(c) > 0 || c == u'十' || c == u'百';
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The value of a kanji numeral ("二十三" 23, "百五" 105, "十" 10), or of
// digits written one by one ("一二" 12); -1 when it is no number. A longer
// run than a block number has is no number either.
int kanjiValue(QStringView run)
{
    if (run.size() > 6)
        return -1;
    const bool positional = !run.contains(u'十') && !run.contains(u'百');
    int total = 0;
    int pending = -1;
    int lastUnit = 1000;
    for (const QChar c : run) {
        if (const int d = kanjiDigit(c); d > 0) {
            if (positional) {
                total = total * 10 + d;
            } else if (pending >= 0) {
                return -1;
            } else {
                pending = d;
            }
            continue;
        }
        const int unit = c == u'百' ? 100 : 10;
        if (unit >= lastUnit)
            return -1;
        total += (pending < 0 ? 1 : pending) * unit;
        pending = -1;
        lastUnit = unit;
    }
    return pending >= 0 ? total + pending : total;
}

// A number of a block address: Arabic digits or kanji numerals, not mixed.
struct NumberRun
{
    static constexpr int kDigits = -2;
    static constexpr int kNoNumber = -1;

    qsizetype start = 0;
    qsizetype end = 0;
    int kanjiValue = kDigits; // or kNoNumber when the kanji make no number

    bool isNumber() const { return kanjiValue != kNoNumber; }

    void appendArabic(QStringView text, QString &out) const
    {
        if (kanjiValue == kDigits)
            out.append(text.sliced(start, end - start));
        else
            out.append(QString::number(kanjiValue));
    }
};

NumberRun numberAt(QStringView text, qsizetype at)
{
    NumberRun run{at, at};
    if (isAsciiDigit(text[at])) {
        while (run.end < text.size() && isAsciiDigit(text[run.end]))
            ++run.end;
        return run;
    }
    while (run.end < text.size() && isKanjiNumeral(text[run.end]))
        ++run.end;
    run.kanjiValue = kanjiValue(text.sliced(at, run.end - at));
    return run;
}

bool startsNumber(QStringView text, qsizetype at)
{
    return at < text.size() && (isAsciiDigit(text[at]) || isKanjiNumeral(text[at]));
}

// The length of the block mark at `at` (丁目, 番地, 番, 号, "-", and the
// "の" of "番地の3"); 0 when there is none. 番 before 町 or 丁 is part of a
// place name (三番町, 一番丁).
qsizetype markAt(QStringView text, qsizetype at)
{
    const QStringView rest = text.sliced(at);
    if (rest.startsWith(u"丁目"))
        return 2;
    if (rest.startsWith(u"番地"))
        return rest.sliced(2).startsWith(u'の') && startsNumber(text, at + 3) ? 3 : 2;
    if (rest.startsWith(u'番')) {
        if (rest.size() > 1 && (rest[1] == u'町' || rest[1] == u'丁'))
            return 0;
        return rest.sliced(1).startsWith(u'の') && startsNumber(text, at + 2) ? 2 : 1;
    }
    if (rest.startsWith(u'号'))
        return 1;
    return rest.startsWith(u'-') ? 1 : 0;
}

// Writes the block number starting at `at` and returns where it ends; a
// number that is no block number is written as it stands.
qsizetype appendBlockNumber(QStringView text, qsizetype at, QString &out)
{
    QVarLengthArray<NumberRun, 4> numbers;
    NumberRun run = numberAt(text, at);
    numbers.append(run);
    qsizetype end = run.end;
    qsizetype trailingMark = 0;
    while (end < text.size() && run.isNumber()) {
        const qsizetype mark = markAt(text, end);
        if (mark == 0)
            break;
        const bool chainGoesOn = text[end] != u'号' && startsNumber(text, end + mark);
        if (!chainGoesOn) {
            // "-" with no number after it is not part of the block number.
            if (text[end] != u'-')
                trailingMark = mark;
            break;
        }
        run = numberAt(text, end + mark);
        if (!run.isNumber())
            break;
        numbers.append(run);
        end = run.end;
    }
    const bool isBlockNumber = numbers.front().isNumber() && (numbers.size() > 1 || trailingMark > 0);
    if (!isBlockNumber) {
        const qsizetype first = numbers.front().end;
        out.append(text.sliced(at, first - at));
        return first;
    }
    for (qsizetype n = 0; n < numbers.size(); ++n) {
        if (n > 0)
            out.append(u'-');
        numbers[n].appendArabic(text, out);
    }
    // One number keeps its mark: "3丁目" and "3番地" are different places.
    if (numbers.size() == 1)
        out.append(text.sliced(end, trailingMark));
    return end + trailingMark;
}

QString withBlockNumbers(const QString &text)
{
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return isAsciiDigit(c) || isKanjiNumeral(c); }))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (startsNumber(text, i)) {
            i = appendBlockNumber(text, i, out);
        } else {
            out.append(text[i]);
            ++i;
        }
    }
    return out;
}

} // namespace

QString unifyAddressNotation(const QString &folded)
{
    return withBlockNumbers(withFoldedCharacters(folded));
}

} // namespace narute::matchkey
