/*
 * Serves the CSV export's host calls from the GUI thread. Settings are read and written in
 * RBX_APP.ini under the data folder, the save path comes from the file chooser, and every
 * confirmation, failure and done notice is a box from the prompter. askSavePath keeps the chosen
 * path so that showDone can offer to open that file's folder afterwards.
 */
#include "guicsvexporthost.h"

#include "filechooser.h"

#include "base/prompt.h"
#include "output/cp932csv.h"
#include "output/csvtexts.h"
#include "settings/settingsfile.h"
#include "support/programinfo.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace narute {

GuiCsvExportHost::GuiCsvExportHost(FileChooser &chooser, Prompter &prompter, QString dataFolder,
                                   FolderOpener opener)
    : m_chooser(chooser)
    , m_prompter(prompter)
    , m_dataFolder(std::move(dataFolder))
    , m_opener(opener ? std::move(opener) : FolderOpener(&QDesktopServices::openUrl))
{
}

QString GuiCsvExportHost::rememberedFolder()
{
    bool read = true;
    const QString folder = Ini_Read(kIniPathSection, kIniOutPathKey, m_dataFolder, QString(), 0, &read);
    // The critical box is shown, yet the value read is still returned to the caller.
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
    // An empty or unknown name falls back to Cp932.
    return exportFormatFromName(name).value_or(ExportFormat::Cp932);
}

bool GuiCsvExportHost::rememberFormat(ExportFormat format)
{
    return Ini_Write(kIniOutputSection, kIniFormatKey, exportFormatName(format), m_dataFolder);
}

QString GuiCsvExportHost::askSavePath(const QString &folder, const QString &fileName, ExportFormat &format)
{
    // Stored even when empty (cancelled), so lastPath and showDone follow the latest answer of the
    // dialog.
    m_lastPath = m_chooser.askSavePath(folder, fileName, format);
    return m_lastPath;
}

bool GuiCsvExportHost::confirm(const QString &text, ExportFormat format)
{
    return m_prompter.prompt(
        Prompt{text, exportWording(kCsvConfirmTitle, format), PromptIcon::Question, PromptButtons::OkCancel});
}

void GuiCsvExportHost::showSettingsWriteFailure()
{
    m_prompter.prompt(Prompt{iniWriteFailureText(), productTitle(), PromptIcon::Critical, PromptButtons::Ok});
}

void GuiCsvExportHost::showWriteFailure(const FileWriteResult &result, ExportFormat format)
{
    m_prompter.prompt(Prompt{exportWording(csvWriteFailureText(result), format),
                             exportWording(kCsvWriteFailureTitle, format), PromptIcon::Critical, PromptButtons::Ok});
}

void GuiCsvExportHost::showCharacterLoss(const QString &text)
{
    m_prompter.prompt(Prompt{text, kCp932LossTitle.toString(), PromptIcon::Exclamation, PromptButtons::Ok});
}

void GuiCsvExportHost::showDone(ExportFormat format)
{
    const QString title = exportWording(kCsvDoneTitle, format);
    const Prompt done{exportWording(kCsvDoneText, format), title, PromptIcon::Information, PromptButtons::Ok};
    // The folder holding the chosen file, e.g. C:/data/out/list.csv gives C:/data/out.
    const QString folder = QFileInfo(m_lastPath).absolutePath();
    // Captures folder and title by value, so the action does not depend on this function's locals.
    const auto openFolder = [this, folder, title] {
        // A local file URL, never a command line: nothing in the path is run.
        if (!m_opener(QUrl::fromLocalFile(folder)))
            m_prompter.prompt(Prompt{u"フォルダを開けませんでした。\r\n"_s + QDir::toNativeSeparators(folder),
                                     title, PromptIcon::Exclamation, PromptButtons::Ok});
    };
    // The box carries an extra button that runs openFolder; a failed open shows the folder path
    // with native separators.
    m_prompter.promptWithAction(done, PromptAction{u"フォルダを開く"_s, openFolder});
}

} // namespace narute
