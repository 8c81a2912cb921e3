#pragma once

#include "cp932csv.h"
#include "exportcontent.h"
#include "exportformat.h"
#include "filewriteresult.h"

#include <QString>

namespace narute {

struct ExportWriteResult
{
    FileWriteResult file;
    Cp932Loss loss; // filled by the code page 932 CSV only
};

// Writes the records in the format: the CSVs are added to the end of an
// existing file (see appendBytesToFile), the workbook replaces one only
// when replaceWorkbook is true (see writeXlsxFile).
ExportWriteResult writeExport(const QString &path, ExportFormat format, const ExportContent &content,
                              bool replaceWorkbook);

} // namespace narute
