/*
 * Writes the export CSV in code page 932 and records which records lost characters in the
 * encoding. writeCp932Csv hands writeCsvLines a callback that encodes each line into the current
 * piece and counts the "?" bytes the encoder added. cp932LossText and cp932LossLine turn the
 * resulting Cp932Loss into the dialog message and the one-line CLI notice. Both name at most ten
 * records and summarise the rest.
 */
#include "cp932csv.h"

#include "recordline.h"
#include "csvlinewriter.h"

#include "io/cp932.h"

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr qsizetype kNamedRecords = 10;

// Code page 932 has no trail byte 0x3F, so every "?" byte the encoder wrote
// beyond the text's own is a character it could not hold.
qint64 lostCharacters(QStringView line, QByteArrayView bytes)
{
    // A line "a?b" holding one character the encoder cannot hold becomes "a?b?": 2 − 1 = 1 lost.
    return bytes.count('?') - line.count(u'?');
}

QString moreThanNamed(const Cp932Loss &loss)
{
    // Thirteen affected records give "ほか3件". Ten or fewer give an empty text, and nothing is
    // appended.
    return loss.records > kNamedRecords ? u"ほか"_s + QString::number(loss.records - kNamedRecords) + u"件"_s
                                        : QString();
}

} // namespace

bool writeCp932Csv(const ExportContent &content, const ByteSink &write, Cp932Loss *loss, QString *reason)
{
    *loss = Cp932Loss{};
    qsizetype number = 0;
    return writeCsvLines(content, write, reason, [&](QByteArray &piece, const QString &line, const RecData *record) {
        // The piece may already hold earlier lines, so only the bytes appended for this line are
        // counted.
        const qsizetype start = piece.size();
        cp932::appendEncoded(piece, line);
        // The header line and the closing CR LF come without a record. They are encoded but
        // neither numbered nor checked.
        if (!record)
            return;
        ++number;
        if (const qint64 lost = lostCharacters(line, QByteArrayView(piece).sliced(start)); lost > 0) {
            // The post-increment names the first ten records while records keeps counting all of
            // them.
            if (loss->records++ < kNamedRecords)
                loss->named << QString::number(number) + u"件目 "_s + (*record)[FieldName];
            loss->characters += lost;
        }
    });
}

QString cp932LossText(const Cp932Loss &loss)
{
    QString text = u"次の"_s + QString::number(loss.records)
                 + u"件のデータに Shift_JIS（CP932）で表せない文字があり、「?」に置き換えて出力しました。\r\n"_s;
    for (const QString &line : loss.named)
        text += u"　"_s + line + u"\r\n"_s;
    if (const QString more = moreThanNamed(loss); !more.isEmpty())
        text += u"　"_s + more + u"\r\n"_s;
    text += u"「CSVﾌｧｲﾙ UTF-8(*.csv)」または「Excelブック(*.xlsx)」で保存すると、これらの文字はそのまま残ります。"_s;
    return text;
}

QString cp932LossLine(const Cp932Loss &loss)
{
    // The named list is copied, so adding the "ほか" entry does not change the caller's loss.
    QStringList named = loss.named;
    if (const QString more = moreThanNamed(loss); !more.isEmpty())
        named << more;
    return u"注意: "_s + QString::number(loss.records)
         + u"件のデータで Shift_JIS（CP932）で表せない文字を「?」にしました（"_s + named.join(u"、"_s)
         + u"）。--format utf8 または --format xlsx ならそのまま残ります / "_s
         + QString::number(loss.records)
         + u" records had characters that code page 932 cannot hold, written as \"?\"; "_s
           u"--format utf8 or --format xlsx keeps them."_s;
}

} // namespace narute
