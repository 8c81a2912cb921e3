#pragma once

#include "base/searchconditions.h"

class QPlainTextEdit;

namespace narute {

class MainPanel;

// A loaded conditions file put into the window the way a history entry is:
// through the handlers a user's clicks run, names that no longer exist
// passed over, the run log cleared. The network mode and proxy stay the
// window's own (通信設定), as a history entry leaves them too.
void restoreConditions(MainPanel &panel, QPlainTextEdit &log, const SearchConditions &conditions);

} // namespace narute
