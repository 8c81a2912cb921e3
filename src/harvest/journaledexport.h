#pragma once

#include "journal/journalreader.h"
#include "output/exportwriter.h"

#include <functional>

namespace narute {

// Writes a run's records to a file so that, as recovery sees it, an export
// happens whole or not at all. Before the first byte the journal is told
// the file and its length (synced), after the last what the file now holds.
// An export that the program never finished is cut back to that length
// before anything else is written. A file that already holds the first
// records of the run from an earlier save (the same length, format and
// records as then) gets only the records after them, without a second
// title line; a file that changed since is not written, and the result says
// so, for the caller to choose another file.
//
// mark writes one event to the journal, synced; known is what the journal
// said of earlier exports when the run or the recovery began.
ExportWriter journaledWriter(const JournalSummary &known, std::function<void(const JournalEvent &event)> mark);

// The writer of a journal that no run holds: each mark opens the journal,
// writes and closes it again.
ExportWriter journaledWriter(const JournalSummary &journal);

} // namespace narute
