#pragma once

#include <QString>
#include <QStringView>

namespace narute {

// Removes HTML comments. The "-->" search starts at the "<!--" itself, so
// "<!-->" is a whole comment; an unclosed comment runs to the end of the
// text; comments do not nest.
QString DelComme(QStringView text);

} // namespace narute
