#pragma once

#include "storeresult.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace narute {

inline constexpr QStringView kSharedStoreTitle = u"共有ストア";

// The shared store could not be reached or its tables not made: the server
// (host:port/database) and the server's reason.
QString sharedStoreConnectFailureText(const StoreResult &result);

// The shared store could not be asked about some listings: they were kept.
QString sharedStoreLookUpFailureText(const StoreResult &result);

// A written file's listings could not be recorded in the shared store.
QString sharedStoreRecordFailureText(const StoreResult &result);

// The listings of a written file wait in the outbox of the data folder for
// a run that reaches the server.
QString sharedOutboxKeptText();

// The listings could not be kept in the outbox either.
QString sharedOutboxFailureText(const StoreResult &result);

// Outbox files that could not be read were renamed and left (one line each).
QString sharedOutboxSetAsideText(const QStringList &files);

} // namespace narute
