#pragma once

#include "io/filewriteresult.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace narute {

inline constexpr QStringView kSharedStoreTitle = u"共有ストア";

// The shared store could not be reached or its tables not made: the server
// (host:port/database) and the server's reason.
QString sharedStoreConnectFailureText(const FileWriteResult &result);

// The shared store could not be asked about some listings: they were kept.
QString sharedStoreLookUpFailureText(const FileWriteResult &result);

// A written file's listings could not be recorded in the shared store.
QString sharedStoreRecordFailureText(const FileWriteResult &result);

// The listings of a written file wait in the outbox of the data folder for
// a run that reaches the server.
QString sharedOutboxKeptText();

// The listings could not be kept in the outbox either.
QString sharedOutboxFailureText(const FileWriteResult &result);

// Outbox files that could not be read were renamed and left (one line each).
QString sharedOutboxSetAsideText(const QStringList &files);

// The window's run asks for claims, but no shared store is set.
QString teamOptionsIgnoredText();

} // namespace narute
