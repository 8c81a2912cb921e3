#pragma once

#include "storeresult.h"

#include <QString>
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

// The window's run asks for claims, but no shared store is set.
QString teamOptionsIgnoredText();

} // namespace narute
