/*
 * Forwards each export host call to the GUI thread through the given GuiCall and blocks until it
 * returns there. Results travel back through locals that the lambdas capture by reference. When
 * the call cannot run, each method returns a fallback that reads like a cancelled dialog: an empty
 * path, false, or Cp932.
 */
#include "guithreadexporthost.h"

namespace narute {

GuiThreadExportHost::GuiThreadExportHost(CsvExportHost &host, GuiCall onGui)
    : m_host(host)
    , m_onGui(std::move(onGui))
{
}

QString GuiThreadExportHost::rememberedFolder()
{
    QString folder;
    // The lambda returns true so that the GuiCall's result tells only whether the work ran.
    m_onGui([&] {
        folder = m_host.rememberedFolder();
        return true;
    });
    return folder;
}

bool GuiThreadExportHost::rememberFolder(const QString &folder)
{
    return m_onGui([&] { return m_host.rememberFolder(folder); });
}

ExportFormat GuiThreadExportHost::rememberedFormat()
{
    ExportFormat format = ExportFormat::Cp932;
    m_onGui([&] {
        format = m_host.rememberedFormat();
        return true;
    });
    return format;
}

bool GuiThreadExportHost::rememberFormat(ExportFormat format)
{
    return m_onGui([&] { return m_host.rememberFormat(format); });
}

QString GuiThreadExportHost::askSavePath(const QString &folder, const QString &fileName, ExportFormat &format)
{
    QString path;
    // The dialog edits a copy; the caller's format changes only if the call reached the GUI
    // thread, otherwise it keeps the proposed one.
    ExportFormat chosen = format;
    if (m_onGui([&] {
            path = m_host.askSavePath(folder, fileName, chosen);
            return true;
        }))
        format = chosen;
    return path;
}

bool GuiThreadExportHost::confirm(const QString &text, ExportFormat format)
{
    return m_onGui([&] { return m_host.confirm(text, format); });
}

void GuiThreadExportHost::showSettingsWriteFailure()
{
    m_onGui([&] {
        m_host.showSettingsWriteFailure();
        return true;
    });
}

void GuiThreadExportHost::showWriteFailure(const FileWriteResult &result, ExportFormat format)
{
    m_onGui([&] {
        m_host.showWriteFailure(result, format);
        return true;
    });
}

void GuiThreadExportHost::showDone(ExportFormat format)
{
    m_onGui([&] {
        m_host.showDone(format);
        return true;
    });
}

void GuiThreadExportHost::showCharacterLoss(const QString &text)
{
    m_onGui([&] {
        m_host.showCharacterLoss(text);
        return true;
    });
}

} // namespace narute
