#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace narute {

// The file formats of an export. Cp932 is the default and writes the bytes
// the program has always written.
enum class ExportFormat { Cp932, Utf8, Xlsx };

// The save dialog's filters, in its order: "CSVﾌｧｲﾙ(*.csv)",
// "CSVﾌｧｲﾙ UTF-8(*.csv)", "Excelブック(*.xlsx)".
const QStringList &exportDialogFilters();
QString exportDialogFilter(ExportFormat format);
// The format of a dialog filter; Cp932 for one it does not know.
ExportFormat exportFormatOfFilter(QStringView filter);

// The name in RBX_APP.ini and on narute-cli's command line: "cp932",
// "utf8", "xlsx".
QString exportFormatName(ExportFormat format);
std::optional<ExportFormat> exportFormatFromName(QStringView name);

// "csv" or "xlsx", without the dot.
QString exportSuffix(ExportFormat format);

// The file name with the format's suffix in place of ".csv" (or added when
// the name has no ".csv").
QString withExportSuffix(const QString &fileName, ExportFormat format);

// Whether the export adds to an existing file (the CSVs) or can only
// replace it (the workbook).
inline bool exportAppends(ExportFormat format) { return format != ExportFormat::Xlsx; }

} // namespace narute
