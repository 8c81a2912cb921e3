#pragma once

#include "exportformat.h"
#include "io/filewriteresult.h"

#include <QString>
#include <QStringView>

// The texts of the CSV export's dialogs and message boxes.
namespace narute {

inline constexpr QStringView kCsvSaveDialogTitle = u"CSVファイル保存指定";
// The dialog's filters are those of the export formats (exportformat.h).

inline constexpr QStringView kCsvConfirmTitle = u"ダウンロードCSVファイル出力確認";
inline constexpr QStringView kCsvDoneTitle = u"ダウンロードCSVファイル出力完了";
inline constexpr QStringView kCsvDoneText = u"正常にダウンロードCSVファイルの出力が完了しました。";
inline constexpr QStringView kCsvWriteFailureTitle = u"ダウンロードCSVファイル出力エラー";

// A text or title above as a save in format says it: a workbook is an
// "Excelブック" where the text says "CSVファイル"; the CSV formats keep the text.
QString exportWording(QStringView csvText, ExportFormat format);

// Tag under which failures of the export reach the error routine.
inline constexpr QStringView kCsvErrorTag = u"F01_RBX_APP_MAIN(Csv_File_OutPut)";

// The four lines of the confirmation, joined with CR LF: the count, the
// free-space warning, the question and the full path.
QString csvConfirmationText(qint64 count, const QString &path);

// What failed, where and why: the first three lines of the text below.
QString csvWriteFailureCause(const FileWriteResult &result);

// The text shown when the file could not be written: what failed, where and
// why, and that the data is still there to be saved elsewhere.
QString csvWriteFailureText(const FileWriteResult &result);

} // namespace narute
