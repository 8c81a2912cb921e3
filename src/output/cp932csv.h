#pragma once

#include "exportcontent.h"
#include "io/fileappend.h"

#include <QString>
#include <QStringList>

namespace narute {

// The records whose exported values held characters that code page 932
// cannot hold (written as "?"): how many, the first few by number and
// company name, and how many such characters there were in all.
struct Cp932Loss
{
    qsizetype records = 0;
    QStringList named; // "N件目 company", the first ten
    qint64 characters = 0;
    bool any() const { return characters > 0; }
};

// Writes the CSV file in code page 932 into write, in pieces: the header
// line when chosen, a line per record, the closing CR LF, with the
// characters that turned into "?" counted on the way. False when write fails or the records cannot be read.
bool writeCp932Csv(const ExportContent &content, const ByteSink &write, Cp932Loss *loss, QString *reason);

// The message after a cp932 save that lost characters: which records (up to
// ten, by number and company name), and that the UTF-8 CSV or the workbook
// keeps them.
QString cp932LossText(const Cp932Loss &loss);
inline constexpr QStringView kCp932LossTitle = u"ダウンロードCSVファイル出力（文字の置き換え）";

// The same on one line, for narute-cli's stderr.
QString cp932LossLine(const Cp932Loss &loss);

} // namespace narute
