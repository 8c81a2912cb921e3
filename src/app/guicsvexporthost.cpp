#include "guicsvexporthost.h"

#include "filechooser.h"

#include "base/prompt.h"
#include "output/csvtexts.h"
#include "settings/settingsfile.h"
#include "support/programinfo.h"

namespace narute {

GuiCsvExportHost::GuiCsvExportHost(FileChooser &chooser, Prompter &prompter)
    : m_chooser(chooser)
    , m_prompter(prompter)
{
}

QString GuiCsvExportHost::askSavePath(const QString &folder, const QString &fileName)
{
    return m_chooser.askSavePath(folder, fileName);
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

void GuiCsvExportHost::showDone()
{
    m_prompter.prompt(Prompt{kCsvDoneText.toString(), kCsvDoneTitle.toString(), PromptIcon::Information,
                             PromptButtons::Ok});
}

} // namespace narute
