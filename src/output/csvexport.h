#pragma once

#include "csvexporthost.h"
#include "exportcontent.h"
#include "exportwriter.h"

#include <QDateTime>
#include <QString>

namespace narute {

// Everything the export needs from the finished run and the window.
struct CsvExportRequest
{
    ExportContent content; // the records, the columns and the header switch
    QString prefecture;    // trimmed
    QString searchValue;   // trimmed keyword, name or middle category
    qint64 count = 0;      // records, for the confirmation
    QString desktopFolder; // opened when no folder is remembered
    QDateTime now;         // stamp of the proposed file name
    ExportWriter write;    // writeExport when empty
};

enum class CsvExportOutcome { Written, Cancelled };

// Save dialog, confirmation, write, remember the folder, report. A file that
// cannot be written is reported with its path and reason and the dialog is
// offered again, until a file is written or the user cancels; the caller's
// records are never touched. A code page 932 save that had to write
// characters as "?" says which records were affected, once, after the done
// message. The chosen format is remembered only when it changed, so a user
// who keeps the default finds RBX_APP.ini as before. The folder is remembered only after the file was
// written; when it cannot be remembered the user is told, but the exported
// file stays and the export counts as done.
CsvExportOutcome Csv_File_OutPut(const CsvExportRequest &request, CsvExportHost &host);

} // namespace narute
