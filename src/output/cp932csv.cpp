#include "cp932csv.h"

#include "columnset.h"
#include "net/cp932.h"

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr qsizetype kNamedRecords = 10;

// Code page 932 has no trail byte 0x3F, so every "?" byte the encoder wrote
// beyond the text's own is a character it could not hold.
qint64 lostCharacters(QStringView line, const QByteArray &bytes)
{
    return bytes.count('?') - line.count(u'?');
}

QStringList namedRecords(const Cp932Loss &loss, const QList<RecData> &records)
{
    QStringList named;
    for (qsizetype i = 0; i < loss.records.size() && i < kNamedRecords; ++i) {
        const qsizetype at = loss.records.at(i);
        named << QString::number(at + 1) + u"件目 "_s + (at < records.size() ? records.at(at)[FieldName] : QString());
    }
    return named;
}

QString moreThanNamed(const Cp932Loss &loss)
{
    return loss.records.size() > kNamedRecords
               ? u"ほか"_s + QString::number(loss.records.size() - kNamedRecords) + u"件"_s
               : QString();
}

} // namespace

Cp932Csv cp932CsvOf(const ExportContent &content)
{
    Cp932Csv csv;
    if (content.withTitle)
        csv.bytes += cp932::encode(Set_Col_Data(content.columns, captionRecord()).value_or(QString()));
    for (qsizetype i = 0; i < content.records.size(); ++i) {
        const QString line = Set_Col_Data(content.columns, content.records.at(i)).value_or(QString());
        const QByteArray bytes = cp932::encode(line);
        if (const qint64 lost = lostCharacters(line, bytes); lost > 0) {
            csv.loss.records << i;
            csv.loss.characters += lost;
        }
        csv.bytes += bytes;
    }
    csv.bytes += "\r\n";
    return csv;
}

QString cp932LossText(const Cp932Loss &loss, const QList<RecData> &records)
{
    QString text = u"次の"_s + QString::number(loss.records.size())
                 + u"件のデータに Shift_JIS（CP932）で表せない文字があり、「?」に置き換えて出力しました。\r\n"_s;
    for (const QString &line : namedRecords(loss, records))
        text += u"　"_s + line + u"\r\n"_s;
    if (const QString more = moreThanNamed(loss); !more.isEmpty())
        text += u"　"_s + more + u"\r\n"_s;
    text += u"「CSVﾌｧｲﾙ UTF-8(*.csv)」または「Excelブック(*.xlsx)」で保存すると、これらの文字はそのまま残ります。"_s;
    return text;
}

QString cp932LossLine(const Cp932Loss &loss, const QList<RecData> &records)
{
    QStringList named = namedRecords(loss, records);
    if (const QString more = moreThanNamed(loss); !more.isEmpty())
        named << more;
    return u"注意: "_s + QString::number(loss.records.size())
         + u"件のデータで Shift_JIS（CP932）で表せない文字を「?」にしました（"_s + named.join(u"、"_s)
         + u"）。--format utf8 または --format xlsx ならそのまま残ります / "_s
         + QString::number(loss.records.size())
         + u" records had characters that code page 932 cannot hold, written as \"?\"; "_s
           u"--format utf8 or --format xlsx keeps them."_s;
}

} // namespace narute
