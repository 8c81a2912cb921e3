/*
 * Saves a window's search conditions to a file and loads them back. Both paths ask the injected
 * chooser for a path, and with no chooser or an empty path they do nothing. Save first runs the
 * same refusal check a download uses, then writes the file. Load reads the file and hands the
 * parsed conditions to restoreConditions. Only a successful save or load updates the remembered
 * folder that the next dialog starts in.
 */
#include "conditionsfilecontrol.h"

#include "conditionsrestore.h"

#include "base/prompt.h"
#include "harvest/conditioncheck.h"
#include "journal/conditionsfile.h"
#include "support/programinfo.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

const QString kFilter = u"条件ファイル (*.json);;すべてのファイル (*)"_s;

} // namespace

ConditionsFileControl::ConditionsFileControl(MainPanel &panel, QPlainTextEdit &log, Prompter &prompter,
                                             QObject *parent)
    : QObject(parent)
    , m_panel(panel)
    , m_log(log)
    , m_prompter(prompter)
{
}

void ConditionsFileControl::save(const SearchConditions &conditions)
{
    // A refusal stops here before any dialog opens, so conditions that could not run are never
    // written.
    if (const auto refused = checkConditions(conditions)) {
        m_prompter.prompt(refused->prompt);
        return;
    }
    const QString path = m_chooser ? m_chooser(true, m_folder) : QString();
    if (path.isEmpty())
        return;
    // An empty string means the write succeeded. Any other text is the message for the critical
    // prompt, and then the folder is not remembered.
    const QString error = writeConditionsFile(path, conditions);
    if (!error.isEmpty()) {
        m_prompter.prompt(Prompt{error, productTitle(), PromptIcon::Critical, PromptButtons::Ok});
        return;
    }
    remember(path);
    m_log.appendPlainText(u"条件を保存しました: "_s + QDir::toNativeSeparators(path));
}

void ConditionsFileControl::load()
{
    const QString path = m_chooser ? m_chooser(false, m_folder) : QString();
    if (path.isEmpty())
        return;
    const ConditionsFileRead read = readConditionsFile(path);
    // No conditions means the read or parse failed. read.error carries the reason, and the window
    // is left untouched.
    if (!read.conditions) {
        m_prompter.prompt(Prompt{read.error, productTitle(), PromptIcon::Exclamation, PromptButtons::Ok});
        return;
    }
    remember(path);
    // restoreConditions clears the run log, so the line noting the load is appended after it and
    // stays visible.
    restoreConditions(m_panel, m_log, *read.conditions);
    m_log.appendPlainText(u"条件を読み込みました: "_s + QDir::toNativeSeparators(path));
}

void ConditionsFileControl::remember(const QString &path)
{
    // Only the folder is kept, not the file name.
    m_folder = QFileInfo(path).absolutePath();
}

QString askConditionsFile(QWidget *parent, bool saving, const QString &folder)
{
    // Saving proposes a default file name inside the remembered folder, while loading just opens
    // in that folder.
    if (saving)
        return QFileDialog::getSaveFileName(parent, u"条件を保存"_s, QDir(folder).filePath(u"条件.json"_s), kFilter);
    return QFileDialog::getOpenFileName(parent, u"条件を読み込み"_s, folder, kFilter);
}

} // namespace narute
