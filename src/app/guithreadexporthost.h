#pragma once

#include "output/csvexporthost.h"

#include <functional>

namespace narute {

// Runs work on the GUI thread and waits for it; false when the work could
// not run there (the window went away) or returned false.
using GuiCall = std::function<bool(std::function<bool()> work)>;

// The export's dialogs, boxes and settings for an export that runs on a
// download's thread: each call goes to the GUI thread and waits there. A
// call that cannot reach it answers as a cancelled dialog would.
class GuiThreadExportHost final : public CsvExportHost
{
public:
    GuiThreadExportHost(CsvExportHost &host, GuiCall onGui);

    QString rememberedFolder() override;
    bool rememberFolder(const QString &folder) override;
    ExportFormat rememberedFormat() override;
    bool rememberFormat(ExportFormat format) override;
    QString askSavePath(const QString &folder, const QString &fileName, ExportFormat &format) override;
    bool confirm(const QString &text, ExportFormat format) override;
    void showSettingsWriteFailure() override;
    void showWriteFailure(const FileWriteResult &result, ExportFormat format) override;
    void showDone(ExportFormat format) override;
    void showCharacterLoss(const QString &text) override;

private:
    CsvExportHost &m_host;
    GuiCall m_onGui;
};

} // namespace narute
