#include "csvexport.h"

#include "csvfilename.h"
#include "csvfilewriter.h"
#include "csvtexts.h"
#include "settings/settingsfile.h"

namespace narute {

CsvExportOutcome Csv_File_OutPut(const CsvExportRequest &request, CsvExportHost &host)
{
    const QString fileName =
        csvProposedFileName(request.searchValue, request.prefecture, request.now);
    for (;;) {
        // An unreadable settings file only costs the remembered folder.
        const QString remembered =
            Ini_Read(kIniPathSection, kIniOutPathKey, request.dataFolder, QString());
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
        if (!Ini_Write(kIniPathSection, kIniOutPathKey, csvFolderOfPath(path), request.dataFolder))
            host.showSettingsWriteFailure();
        host.showDone();
        return CsvExportOutcome::Written;
    }
}

} // namespace narute
