/*
 * Connects a run to the team's shared store and routes each written file's listings either into
 * that store or into the data folder's outbox. open() comes first: until it succeeds m_store stays
 * null and every recording goes to keep(). Once connected, open() sends what the outbox holds
 * before any new recording. Each failure or notice becomes a text for the Teller, and m_keptTold
 * makes the outbox notice appear only once per link.
 */
#include "sharedstorelink.h"

#include "sharedoutbox.h"
#include "sharedstoretexts.h"

namespace narute {

SharedStoreLink::SharedStoreLink(StoreAddress address, QString dataFolder, Teller tell)
    : m_address(std::move(address))
    , m_dataFolder(std::move(dataFolder))
    , m_tell(std::move(tell))
{
}

SharedStoreLink::~SharedStoreLink() = default;

void SharedStoreLink::open()
{
    // The store is built in a local and moved into m_store only after it opens, so a failed
    // connect leaves m_store null and later recordings are kept.
    auto store = std::make_unique<SharedStore>();
    const FileWriteResult opened = store->open(m_address);
    if (!opened.ok) {
        m_tell(sharedStoreConnectFailureText(opened));
        return;
    }
    m_store = std::move(store);
    // Without a data folder there is no outbox to send.
    if (m_dataFolder.isEmpty())
        return;
    const OutboxSending sent = sendOutbox(m_dataFolder, *m_store);
    if (!sent.setAside.isEmpty())
        m_tell(sharedOutboxSetAsideText(sent.setAside));
    if (!sent.result.ok)
        m_tell(sharedStoreRecordFailureText(sent.result));
}

void SharedStoreLink::recordFile(const RecordSource &records, const QString &runStart, const QString &fileName)
{
    QString reason;
    if (const std::optional<SharedRecording> recording = sharedRecordingOf(records, runStart, fileName, &reason)) {
        recordFile(*recording);
        return;
    }
    // A recording that cannot be built is told as a store failure when connected, otherwise as an
    // outbox failure; with no data folder that text carries an empty reason.
    if (m_store)
        m_tell(sharedStoreRecordFailureText(FileWriteResult::failure(m_store->server(), reason)));
    else
        m_tell(sharedOutboxFailureText(
            FileWriteResult::failure(m_address.serverName(), m_dataFolder.isEmpty() ? QString() : reason)));
}

void SharedStoreLink::recordFile(const SharedRecording &recording)
{
    if (!m_store) {
        keep(recording);
        return;
    }
    const FileWriteResult recorded = m_store->record(recording);
    if (recorded.ok)
        return;
    // Only a lost connection sends the recording to the outbox; any other failure is told and the
    // listings are not kept.
    if (m_store->connectionLost())
        keep(recording);
    else
        m_tell(sharedStoreRecordFailureText(recorded));
}

void SharedStoreLink::keep(const SharedRecording &recording)
{
    // No data folder means nowhere to keep, so this counts as an outbox failure with an empty
    // reason.
    const FileWriteResult kept = m_dataFolder.isEmpty() ? FileWriteResult::failure(m_address.serverName(), QString())
                                                        : keepInOutbox(m_dataFolder, m_address.serverName(), recording);
    if (!kept.ok) {
        m_tell(sharedOutboxFailureText(kept));
        return;
    }
    if (!m_keptTold)
        m_tell(sharedOutboxKeptText());
    m_keptTold = true;
}

} // namespace narute
