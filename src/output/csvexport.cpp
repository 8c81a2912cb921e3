/*
 * Runs one export from proposal to report. It proposes a file name and folder, asks the host for a
 * path and a confirmation, then writes with the request's writer or, when that is empty, with
 * writeExport. A failed write shows its cause and returns to the dialog; cancelling either box
 * ends the export. The remembered folder and format are read once, before the loop. The folder is
 * stored only after a write succeeds, and the format only when it differs from the one read.
 */
#include "csvexport.h"

#include "csvfilename.h"
#include "csvtexts.h"
#include "exportwriter.h"

namespace narute {

CsvExportOutcome Csv_File_OutPut(const CsvExportRequest &request, CsvExportHost &host)
{
    const QString fileName =
        csvProposedFileName(request.searchValue, request.prefecture, request.now);
    // Read once, so a settings file that cannot be read is reported once.
    const QString remembered = host.rememberedFolder();
    const ExportFormat rememberedFormat = host.rememberedFormat();
    // askSavePath sets format to the filter the user picked, so a retry reopens the dialog on that
    // format.
    ExportFormat format = rememberedFormat;
    for (;;) {
        // The proposed suffix follows the current format. For example, the proposed ".csv" name is
        // offered as ".xlsx" once the workbook filter was picked.
        const QString path = host.askSavePath(csvProposedFolder(remembered, request.desktopFolder),
                                              withExportSuffix(fileName, format), format);
        if (path.isEmpty())
            return CsvExportOutcome::Cancelled;
        if (!host.confirm(exportWording(csvConfirmationText(request.count, path), format), format))
            return CsvExportOutcome::Cancelled;

        // The dialog asked before an existing workbook was chosen.
        const ExportWriteResult written = request.write ? request.write(path, format, request.content, true)
                                                        : writeExport(path, format, request.content, true);
        if (!written.file.ok) {
            host.showWriteFailure(written.file, format);
            // request is const, so the records are unchanged for the next attempt.
            continue;
        }
        // When the folder cannot be stored, the format is not attempted; either failure gives a
        // single settings message and the export still counts as written.
        if (!host.rememberFolder(csvFolderOfPath(path))
            || (format != rememberedFormat && !host.rememberFormat(format)))
            host.showSettingsWriteFailure();
        host.showDone(format);
        // Only the code page 932 writer fills loss, and its notice comes after the done message.
        if (written.loss.any())
            host.showCharacterLoss(cp932LossText(written.loss));
        return CsvExportOutcome::Written;
    }
}

} // namespace narute
