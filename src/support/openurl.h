#pragma once

#include "base/prompt.h"

#include <QString>

namespace narute {

// Asks the desktop to open the address in the user's web browser. When the
// desktop refuses (no browser, an unusable address), warns with
// "ホームページがオープンできませんでした。" titled "ホームページオープンエラー".
// True when the request was made.
bool Open_URL(const QString &url, Prompter &prompter);

} // namespace narute
