#pragma once

#include "io/filewriteresult.h"

class QSqlDatabase;

namespace narute {

// Brings a store whose keys were made by an earlier version of the matching
// keys to this version, in one write transaction: the keys of every listing
// are made again from the fields it keeps and added to it (a key another
// listing already holds stays with that one), and the store is marked with
// the current schema version. The earlier keys stay too: some came from
// later listings merged into a saved one, whose fields the store does not
// keep. The new keys go into one key_batch row, so that programs holding the
// store open learn them as they learn any recording. A store another program
// brought up to date meanwhile is left as it is. On failure nothing changes;
// the result carries no path.
FileWriteResult rekeyStore(QSqlDatabase &db);

} // namespace narute
