#include "recordingpass.h"

#include "store/savedlistingstore.h"

#include <QThread>

namespace narute {

struct RecordingPass::State
{
    RecordSource records;
    std::function<SavedListingStore *()> store;
    QString runStart;
    QThread *thread = nullptr;
    SavedListingStore *recordingIn = nullptr; // where the last reading's recording is open
    bool whole = false;                        // the last reading went through every record
};

RecordingPass::RecordingPass(RecordSource records, std::function<SavedListingStore *()> store, QString runStart)
    : m_state(std::make_shared<State>(
          State{std::move(records), std::move(store), std::move(runStart), QThread::currentThread(), nullptr, false}))
{
    m_source = RecordSource([state = m_state](const RecordSource::Visitor &visit, QString *reason) {
        // Each reading starts the recording afresh: an earlier one may have
        // stopped part way, or gone to a file that could not be written.
        state->whole = false;
        SavedListingStore *store = QThread::currentThread() == state->thread ? state->store() : nullptr;
        if (store && !store->beginRecording(state->runStart).ok)
            store = nullptr;
        state->recordingIn = store;
        bool recording = store != nullptr;
        const bool read = state->records.forEach(
            [&](const RecData &record) {
                // A recording that failed says why when committed.
                if (recording)
                    recording = store->addToRecording(record);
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

} // namespace narute
