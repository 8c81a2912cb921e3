/*
 * Hands an address, trimmed of surrounding whitespace, to QDesktopServices for the user's browser.
 * When the desktop refuses, it shows one OK warning through the prompter and returns false.
 */
#include "openurl.h"

#include <QDesktopServices>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace narute {

bool Open_URL(const QString &url, Prompter &prompter)
{
    if (QDesktopServices::openUrl(QUrl(url.trimmed())))
        return true;
    prompter.prompt(Prompt{u"ホームページがオープンできませんでした。"_s, u"ホームページオープンエラー"_s,
                           PromptIcon::Exclamation, PromptButtons::Ok});
    return false;
}

} // namespace narute
