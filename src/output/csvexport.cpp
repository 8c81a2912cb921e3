#include "csvexport.h"

#include "csvfilename.h"
#include "csvfilewriter.h"
#include "csvtexts.h"

namespace narute {

CsvExportOutcome Csv_File_OutPut(const CsvExportRequest &request, CsvExportHost &host)
{
    const QString fileName =
        csvProposedFileName(request.searchValue, request.prefecture, request.now);
    // Read once, so a settings file that cannot be read is reported once.
    const QString remembered = host.rememberedFolder();
    for (;;) {
        const QString path =
            host.askSavePath(csvProposedFolder(remembered, request.desktopFolder), fileName);
        if (path.isEmpty())
            return CsvExportOutcome::Cancelled;
        if (!host.confirm(csvConfirmationText(request.count, path)))
            return CsvExportOutcome::Cancelled;

        const FileWriteResult written = appendCsvFile(path, request.text);
        if (!written.ok) {
            host.showWriteFailure(written);
            continue;
        }
        if (!host.rememberFolder(csvFolderOfPath(path)))
            host.showSettingsWriteFailure();
        host.showDone();
        return CsvExportOutcome::Written;
    }
}

} // namespace narute
