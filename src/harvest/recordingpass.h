#pragma once

#include "extract/recordsource.h"
#include "io/filewriteresult.h"

#include <QString>

#include <functional>
#include <memory>

namespace narute {

class SavedListingStore;
class SharedStoreLink;

// The records of a run as its export reads them, recorded in the store of
// saved listings on the way, and their keys gathered for the team's store,
// so that one reading of the journal feeds the file and both stores.
// Recording is committed only once the file is written. The export reads on
// the thread that made the pass, which the store's connection belongs to.
//
// A store that is not there yet is made only once the file is written, so
// that a file that cannot be written leaves none behind; it, and an export
// that read the records only in part (a file that held them all already),
// get the records from a reading of their own.
class RecordingPass
{
public:
    // store gives the store to record in, opened when first asked; null
    // when there is none. With forTeam the keys the team's store records
    // are gathered too.
    RecordingPass(RecordSource records, std::function<SavedListingStore *()> store, QString runStart,
                  bool forTeam = false);

    // What the export reads.
    const RecordSource &records() const { return m_source; }

    // The file was written: what the last whole reading recorded is kept,
    // or, when no reading recorded every record, they are recorded now.
    FileWriteResult commit(SavedListingStore &store);
    // The file was not written: nothing is recorded.
    void abandon();
    // The file, named fileName, was written: its listings go to the team's
    // store under the run's start time.
    void recordIn(SharedStoreLink &link, const QString &fileName);

private:
    struct State;
    std::shared_ptr<State> m_state;
    RecordSource m_source;
};

} // namespace narute
