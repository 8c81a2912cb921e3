#include "guicsvexporthost.h"

#include "filechooser.h"

#include "base/prompt.h"
#include "output/cp932csv.h"
#include "output/csvtexts.h"
#include "settings/settingsfile.h"
#include "support/programinfo.h"

namespace narute {

GuiCsvExportHost::GuiCsvExportHost(FileChooser &chooser, Prompter &prompter, QString dataFolder)
    : m_chooser(chooser)
    , m_prompter(prompter)
    , m_dataFolder(std::move(dataFolder))
{
}

QString GuiCsvExportHost::rememberedFolder()
{
    bool read = true;
    const QString folder = Ini_Read(kIniPathSection, kIniOutPathKey, m_dataFolder, QString(), 0, &read);
    if (!read)
        m_prompter.prompt(Prompt{iniReadFailureText(), productTitle(), PromptIcon::Critical, PromptButtons::Ok});
    return folder;
}

bool GuiCsvExportHost::rememberFolder(const QString &folder)
{
    return Ini_Write(kIniPathSection, kIniOutPathKey, folder, m_dataFolder);
}

ExportFormat GuiCsvExportHost::rememberedFormat()
{
    const QString name = Ini_Read(kIniOutputSection, kIniFormatKey, m_dataFolder, QString());
    return exportFormatFromName(name).value_or(ExportFormat::Cp932);
}

bool GuiCsvExportHost::rememberFormat(ExportFormat format)
{
    return Ini_Write(kIniOutputSection, kIniFormatKey, exportFormatName(format), m_dataFolder);
}

QString GuiCsvExportHost::askSavePath(const QString &folder, const QString &fileName, ExportFormat &format)
{
    return m_chooser.askSavePath(folder, fileName, format);
}

bool GuiCsvExportHost::confirm(const QString &text)
{
    return m_prompter.prompt(Prompt{text, kCsvConfirmTitle.toString(), PromptIcon::Question, PromptButtons::OkCancel});
}

void GuiCsvExportHost::showSettingsWriteFailure()
{
    m_prompter.prompt(Prompt{iniWriteFailureText(), productTitle(), PromptIcon::Critical, PromptButtons::Ok});
}

void GuiCsvExportHost::showWriteFailure(const FileWriteResult &result)
{
    m_prompter.prompt(Prompt{csvWriteFailureText(result), kCsvWriteFailureTitle.toString(), PromptIcon::Critical,
                             PromptButtons::Ok});
}

void GuiCsvExportHost::showCharacterLoss(const QString &text)
{
    m_prompter.prompt(Prompt{text, kCp932LossTitle.toString(), PromptIcon::Exclamation, PromptButtons::Ok});
}

void GuiCsvExportHost::showDone()
{
    m_prompter.prompt(Prompt{kCsvDoneText.toString(), kCsvDoneTitle.toString(), PromptIcon::Information,
                             PromptButtons::Ok});
}

} // namespace narute
