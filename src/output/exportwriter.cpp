/*
 * Sends one export to the writer of its format: the code page 932 CSV through appendToFile, the
 * UTF-8 CSV and the workbook to their own writers.
 */
#include "exportwriter.h"

#include "io/fileappend.h"
#include "utf8csv.h"
#include "xlsxbook.h"

namespace narute {

ExportWriteResult writeExport(const QString &path, ExportFormat format, const ExportContent &content,
                              bool replaceWorkbook)
{
    ExportWriteResult result;
    switch (format) {
    case ExportFormat::Cp932:
        // The lambda fills result.loss while appendToFile sets result.file; held and
        // changedSinceSaved keep their defaults here.
        result.file = appendToFile(path, [&](const ByteSink &write, QString *reason) {
            return writeCp932Csv(content, write, &result.loss, reason);
        });
        break;
    case ExportFormat::Utf8: result.file = appendUtf8CsvFile(path, content); break;
    case ExportFormat::Xlsx: result.file = writeXlsxFile(path, content, replaceWorkbook); break;
    }
    return result;
}

} // namespace narute
