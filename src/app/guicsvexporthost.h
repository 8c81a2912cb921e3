#pragma once

#include "output/csvexporthost.h"

namespace narute {

class FileChooser;
class Prompter;

// The CSV export's dialogs in the window: the file chooser and the message
// boxes of the prompter, with the export's texts and titles.
class GuiCsvExportHost final : public CsvExportHost
{
public:
    GuiCsvExportHost(FileChooser &chooser, Prompter &prompter);

    QString askSavePath(const QString &folder, const QString &fileName) override;
    bool confirm(const QString &text) override;
    void showSettingsWriteFailure() override;
    void showWriteFailure(const FileWriteResult &result) override;
    void showDone() override;

private:
    FileChooser &m_chooser;
    Prompter &m_prompter;
};

} // namespace narute
