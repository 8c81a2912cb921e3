#pragma once

#include <QString>

namespace narute {

// The main window's caption: the product title, a space, the year, "　Ver "
// and the program's version, e.g. "...ナルテ 2026　Ver 1.0.0".
QString windowCaption(int year);

} // namespace narute
