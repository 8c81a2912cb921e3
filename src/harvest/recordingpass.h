#pragma once

#include "extract/recordsource.h"
#include "io/filewriteresult.h"

#include <QString>

#include <functional>
#include <memory>

namespace narute {

class SavedListingStore;

// The records of a run as its export reads them, recorded in the store of
// saved listings on the way, so that one reading of the journal feeds the
// file and the store. Recording is committed only once the file is written.
// A reading on another thread than the one that made the pass (the window
// writes its files on its own thread) passes the records on unrecorded, and
// the store then gets them from a reading of its own.
class RecordingPass
{
public:
    // store gives the store to record in, opened on the pass's thread when
    // first asked; null when there is none.
    RecordingPass(RecordSource records, std::function<SavedListingStore *()> store, QString runStart);

    // What the export reads.
    const RecordSource &records() const { return m_source; }

    // The file was written: what the last whole reading recorded is kept,
    // or, when no reading recorded every record, they are recorded now.
    FileWriteResult commit(SavedListingStore &store);
    // The file was not written: nothing is recorded.
    void abandon();

private:
    struct State;
    std::shared_ptr<State> m_state;
    RecordSource m_source;
};

} // namespace narute
