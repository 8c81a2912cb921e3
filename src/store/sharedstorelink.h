#pragma once

#include "sharedstore.h"
#include "storeaddress.h"

#include "extract/recordsource.h"

#include <QString>

#include <functional>
#include <memory>

namespace narute {

// A run's or a recovery's way to the team's store: open, with what earlier
// runs could not record sent first; and a written file's listings recorded,
// or kept in the data folder's outbox while the server is out of reach.
// Everything worth telling goes to tell, in the store's own words.
class SharedStoreLink
{
public:
    using Teller = std::function<void(const QString &text)>;

    SharedStoreLink(StoreAddress address, QString dataFolder, Teller tell);
    ~SharedStoreLink();

    // Connects; a failure is told, and what the run saves goes to the
    // outbox. Once connected the outbox is sent.
    void open();
    // The open store, or null.
    SharedStore *store() const { return m_store.get(); }

    // A written file's listings: recorded, or kept in the outbox when the
    // server cannot be reached (told once).
    void recordFile(const RecordSource &records, const QString &runStart, const QString &fileName);
    // The same, with the keys gathered while the file was written.
    void recordFile(const SharedRecording &recording);

private:
    void keep(const SharedRecording &recording);

    StoreAddress m_address;
    QString m_dataFolder;
    Teller m_tell;
    std::unique_ptr<SharedStore> m_store;
    bool m_keptTold = false;
};

} // namespace narute
