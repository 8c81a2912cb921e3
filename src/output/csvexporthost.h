#pragma once

#include "exportformat.h"
#include "io/filewriteresult.h"

#include <QString>

namespace narute {

// What the CSV export asks of the window: the folder of the last export,
// the save dialog and the message boxes, with the texts and titles of
// csvtexts.h.
class CsvExportHost
{
public:
    virtual ~CsvExportHost() = default;

    // The folder of the last export (ending with a separator), empty when
    // none is remembered or it cannot be read.
    virtual QString rememberedFolder() = 0;

    // Remembers the folder for the next export; false when it cannot be
    // stored.
    virtual bool rememberFolder(const QString &folder) = 0;

    // The format of the last export; code page 932 when none is remembered.
    virtual ExportFormat rememberedFormat() { return ExportFormat::Cp932; }
    // Remembers the format for the next export; false when it cannot be
    // stored.
    virtual bool rememberFormat(ExportFormat format)
    {
        (void)format;
        return true;
    }

    // The save dialog (title kCsvSaveDialogTitle, the filters of
    // exportDialogFilters() with format's chosen, asking before an existing
    // file is chosen), opened on folder with the proposed file name. Returns
    // the chosen path, empty when cancelled, and the chosen format in format.
    virtual QString askSavePath(const QString &folder, const QString &fileName, ExportFormat &format) = 0;

    // The question box (kCsvConfirmTitle, OK and Cancel); true on OK. The
    // titles and texts of these boxes name the file by format
    // (exportWording).
    virtual bool confirm(const QString &text, ExportFormat format) = 0;

    // Tells the user that the folder could not be remembered.
    virtual void showSettingsWriteFailure() = 0;

    // Critical box with csvWriteFailureText(result) (kCsvWriteFailureTitle).
    virtual void showWriteFailure(const FileWriteResult &result, ExportFormat format) = 0;

    // Information box kCsvDoneText (kCsvDoneTitle).
    virtual void showDone(ExportFormat format) = 0;

    // Information box with cp932LossText (kCp932LossTitle), after a code
    // page 932 save that wrote characters as "?".
    virtual void showCharacterLoss(const QString &text) = 0;
};

} // namespace narute
