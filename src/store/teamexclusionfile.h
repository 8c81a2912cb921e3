#pragma once

#include "storeaddress.h"
#include "io/filewriteresult.h"

#include <QString>

namespace narute {

enum class TeamExclusionAction {
    Publish,  // チームの除外リストに登録
    Withdraw, // チームの除外リストから取り消す
};

// What came of publishing or withdrawing a customer file's entries.
struct TeamExclusionOutcome
{
    FileWriteResult fileRead; // the file could not be read: nothing was sent
    FileWriteResult store;    // the store could not be reached or changed
    qint64 count = 0;     // the file's businesses added or withdrawn
};

// Reads the customer file the way --exclude does and adds its businesses to
// the team's exclusion entries as this member, or withdraws them. Opens its
// own connection on the calling thread.
TeamExclusionOutcome applyTeamExclusionFile(const StoreAddress &address, const QString &path,
                                            TeamExclusionAction action);

// What the user is told: the count, or the failure naming the file or the
// server and the reason.
QString teamExclusionOutcomeText(const TeamExclusionOutcome &outcome, TeamExclusionAction action);

} // namespace narute
