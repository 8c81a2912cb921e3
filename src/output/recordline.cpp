#include "recordline.h"

using namespace Qt::StringLiterals;

namespace narute {

const QStringList &Col_Caption()
{
    static const QStringList captions = {
        u"会社名"_s, u"回線種別"_s, u"電話番号"_s, u"ＦＡＸ"_s, u"郵便番号"_s,
        u"都道府県"_s, u"市区町村"_s, u"番地以下"_s, u"ＵＲＬ"_s, u"メール"_s,
        u"メモ"_s, u"業種"_s, u"緯度"_s, u"経度"_s,
    };
    return captions;
}

namespace {

// A spreadsheet reads a cell that starts with one of these as a formula.
bool startsLikeAFormula(const QString &value)
{
    if (value.isEmpty())
        return false;
    const QChar c = value.front();
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t';
}

// The value as the line holds it. The line's own removals ("<br />", then
// CR, then LF) are done per value, which gives the same text, since no
// separator or quote can take part in them; the value's first character is
// then the one a spreadsheet sees.
QString cellText(const QString &raw, bool quote)
{
    QString value = raw;
    value.replace(u',', u'，');
    value.remove(u"<br />"_s, Qt::CaseSensitive);
    value.remove(u'\r');
    value.remove(u'\n');
    if (startsLikeAFormula(value))
        value.prepend(u'\'');
    if (quote) {
        value.replace(u"\""_s, u"\"\""_s);
        return u'"' + value + u'"';
    }
    // Unquoted, a leading double quote would open a quoted field in a CSV
    // reader and could swallow the rest of the row.
    if (value.startsWith(u'"'))
        value.replace(u'"', u'＂');
    return value;
}

// Most values hold nothing that cellText changes; they go into the line as
// they are, without a copy.
bool isPlainCell(const QString &raw)
{
    for (const QChar c : raw) {
        switch (c.unicode()) {
        case u',':
        case u'<':
        case u'\r':
        case u'\n':
        case u'"': return false;
        default: break;
        }
    }
    return !startsLikeAFormula(raw);
}

void appendCell(QString &line, const QString &raw, bool quote)
{
    if (!isPlainCell(raw)) {
        line.append(cellText(raw, quote));
    } else if (quote) {
        line.append(u'"');
        line.append(raw);
        line.append(u'"');
    } else {
        line.append(raw);
    }
}

} // namespace

std::optional<QString> Set_Col_Data(const ColumnSet &columns, const RecData &record)
{
    QString line;
    line.reserve(256);
    bool first = true;
    for (const ColumnPosition &pos : columns.positions) {
        if (!pos.output)
            continue;
        if (pos.field < 0 || pos.field >= kFieldCount)
            return std::nullopt;
        if (!first)
            line.append(u',');
        appendCell(line, record[pos.field], columns.quote);
        first = false;
    }
    if (first)
        return QString();
    line.append(u"\r\n"_s);
    return line;
}

RecData captionRecord()
{
    RecData rec;
    for (int f = 0; f < kColumnPositions; ++f)
        rec[f] = Col_Caption().at(f);
    return rec;
}

RecData sampleRecord()
{
    static const QString values[kColumnPositions] = {
        u"サンプル会社"_s, u"FAX兼用"_s, u"03-3210-9876"_s, u"03-3210-5678"_s,
        u"222-0091"_s, u"東京都"_s, u"千代田区神保町"_s, u"2-22"_s,
        u"http://www.example.co.jp/"_s, u"info@example.co.jp"_s,
        u"サンプルおまかせ！！"_s, u"小売業"_s,
    };
    RecData rec;
    for (int f = 0; f < kColumnPositions; ++f)
        rec[f] = values[f];
    return rec;
}

QString View_Col_Sample(const ColumnSet &columns, bool withTitle)
{
    QString text;
    if (withTitle)
        text += Set_Col_Data(columns, captionRecord()).value_or(QString());
    text += Set_Col_Data(columns, sampleRecord()).value_or(QString());
    return text;
}

} // namespace narute
