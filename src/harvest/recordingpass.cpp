#include "recordingpass.h"

#include "store/savedlistingstore.h"
#include "store/sharedstore.h"
#include "store/sharedstorelink.h"

#include <utility>
#include <vector>

namespace narute {

struct RecordingPass::State
{
    RecordSource records;
    std::function<SavedListingStore *()> store;
    QString runStart;
    bool forTeam = false;
    SavedListingStore *recordingIn = nullptr; // where the last reading's recording is open
    bool whole = false;                        // the last reading went through every record
    std::vector<quint64> teamKeys;             // the last reading's, with forTeam
};

RecordingPass::RecordingPass(RecordSource records, std::function<SavedListingStore *()> store, QString runStart,
                             bool forTeam)
    : m_state(std::make_shared<State>(
          State{std::move(records), std::move(store), std::move(runStart), forTeam, nullptr, false, {}}))
{
    m_source = RecordSource([state = m_state](const RecordSource::Visitor &visit, QString *reason) {
        // Each reading starts the recording afresh: an earlier one may have
        // stopped part way, or gone to a file that could not be written.
        state->whole = false;
        state->teamKeys.clear();
        SavedListingStore *store = state->store();
        if (store && !store->beginRecording(state->runStart).ok)
            store = nullptr;
        state->recordingIn = store;
        bool recording = store != nullptr;
        const bool read = state->records.forEach(
            [&](const RecData &record) {
                // A recording that failed says why when committed.
                if (recording)
                    recording = store->addToRecording(record);
                if (state->forTeam)
                    appendSharedKeys(state->teamKeys, record);
                return visit(record);
            },
            reason);
        state->whole = read;
        return read;
    });
}

FileWriteResult RecordingPass::commit(SavedListingStore &store)
{
    if (m_state->whole && m_state->recordingIn == &store) {
        m_state->recordingIn = nullptr;
        return store.commitRecording();
    }
    abandon();
    return store.record(m_state->records, m_state->runStart);
}

void RecordingPass::abandon()
{
    if (m_state->recordingIn)
        m_state->recordingIn->abandonRecording();
    m_state->recordingIn = nullptr;
}

void RecordingPass::recordIn(SharedStoreLink &link, const QString &fileName)
{
    if (m_state->forTeam && m_state->whole)
        link.recordFile(SharedRecording{m_state->runStart, fileName, std::exchange(m_state->teamKeys, {})});
    else
        link.recordFile(m_state->records, m_state->runStart, fileName);
}

} // namespace narute
