#pragma once

#include "output/csvexporthost.h"

#include <QUrl>

#include <functional>

namespace narute {

class FileChooser;
class Prompter;

// The CSV export's dialogs in the window: the folder remembered in
// RBX_APP.ini of the data folder, the file chooser and the message boxes of
// the prompter, with the export's texts and titles.
class GuiCsvExportHost final : public CsvExportHost
{
public:
    // Hands a folder to the desktop's file manager; true when it took it.
    using FolderOpener = std::function<bool(const QUrl &folder)>;

    // Without an opener, folders open through QDesktopServices.
    GuiCsvExportHost(FileChooser &chooser, Prompter &prompter, QString dataFolder, FolderOpener opener = {});

    // A settings file that cannot be read is reported (critical box,
    // iniReadFailureText) and no folder is remembered.
    QString rememberedFolder() override;
    bool rememberFolder(const QString &folder) override;
    // The format under Output/Format in RBX_APP.ini; a name it does not
    // know counts as the default.
    ExportFormat rememberedFormat() override;
    bool rememberFormat(ExportFormat format) override;
    QString askSavePath(const QString &folder, const QString &fileName, ExportFormat &format) override;
    bool confirm(const QString &text, ExportFormat format) override;
    // Critical box with iniWriteFailureText().
    void showSettingsWriteFailure() override;
    void showWriteFailure(const FileWriteResult &result, ExportFormat format) override;
    // The box offers a button that opens the folder of the saved file.
    void showDone(ExportFormat format) override;
    void showCharacterLoss(const QString &text) override;

    // The file last chosen in the save dialog.
    const QString &lastPath() const { return m_lastPath; }

private:
    FileChooser &m_chooser;
    Prompter &m_prompter;
    QString m_dataFolder;
    FolderOpener m_opener;
    QString m_lastPath; // the file the export writes once the dialog answered
};

} // namespace narute
