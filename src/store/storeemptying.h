#pragma once

#include "io/filewriteresult.h"

#include <QDateTime>
#include <QString>

namespace narute {

class SavedListingStore;

struct StoreEmptying
{
    FileWriteResult result;
    // Where the damaged file went, when it was set aside.
    QString setAside;
};

// Empties the store of folder, opening it first when it is not open. A
// damaged file cannot be emptied in place (every statement fails on it), so
// it is set aside beside the new one under a name with the date, for whoever
// wants to look into it, and a new empty store is opened. Other failures
// (busy, not writable) leave the file as it was.
StoreEmptying emptySavedListings(SavedListingStore &store, const QString &folder,
                                 const QDateTime &now = QDateTime::currentDateTime());

} // namespace narute
