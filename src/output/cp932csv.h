#pragma once

#include "exportcontent.h"
#include "filewriteresult.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace narute {

// The records whose exported values held characters that code page 932
// cannot hold (written as "?"), by 0-based record position, and how many
// such characters there were in all.
struct Cp932Loss
{
    QList<qsizetype> records;
    qint64 characters = 0;

    bool any() const { return characters > 0; }
};

struct Cp932Csv
{
    QByteArray bytes;
    Cp932Loss loss;
};

// The CSV file in code page 932, the same bytes as csvFileBytes(csvTextOf(..)),
// with the characters that turned into "?" counted on the way.
Cp932Csv cp932CsvOf(const ExportContent &content);

// The message after a cp932 save that lost characters: which records (up to
// ten, by number and company name), and that the UTF-8 CSV or the workbook
// keeps them.
QString cp932LossText(const Cp932Loss &loss, const QList<RecData> &records);
inline constexpr QStringView kCp932LossTitle = u"ダウンロードCSVファイル出力（文字の置き換え）";

// The same on one line, for narute-cli's stderr.
QString cp932LossLine(const Cp932Loss &loss, const QList<RecData> &records);

} // namespace narute
