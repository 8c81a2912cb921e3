/*
 * Builds the export's message texts, and swaps their CSV wording for workbook wording when the
 * format is Xlsx.
 */
#include "csvtexts.h"

using namespace Qt::StringLiterals;

namespace narute {

QString exportWording(QStringView csvText, ExportFormat format)
{
    QString text = csvText.toString();
    // Every occurrence is replaced; a text without the phrase passes unchanged.
    return format == ExportFormat::Xlsx ? text.replace(u"CSVファイル"_s, u"Excelブック"_s) : text;
}

QString csvConfirmationText(qint64 count, const QString &path)
{
    return u"ダウンロードCSVファイルを出力します。("_s + QString::number(count) + u"件)\r\n"_s
        + u"※保存先ハードディスクに十分な空き容量があることを確認してください。\r\n"_s
        + u"保存してもよろしいですか？\r\n"_s
        + u"(保存先："_s + path + u')';
}

QString csvWriteFailureCause(const FileWriteResult &result)
{
    return u"ダウンロードCSVファイルを出力できませんでした。\r\n"_s
        + u"(保存先："_s + result.path + u")\r\n"_s
        + u"(原因："_s + result.reason + u")"_s;
}

QString csvWriteFailureText(const FileWriteResult &result)
{
    // The failure text is the cause's three lines, a CR LF, and a line saying the data can still
    // be saved elsewhere.
    return csvWriteFailureCause(result) + u"\r\n"_s
        + u"ダウンロードしたデータは失われていません。別の保存先を指定してください。"_s;
}

} // namespace narute
