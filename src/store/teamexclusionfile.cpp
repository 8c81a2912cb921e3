/*
 * Reads a customer file into one list of key hashes per business and sends those lists to the
 * shared store, either to publish or to withdraw them. The outcome keeps the read result and the
 * store result apart, and the text built from it names whichever step failed first.
 */
#include "teamexclusionfile.h"

#include "exclusionfile.h"
#include "sharedstore.h"
#include "sharedstoretexts.h"
#include "storetexts.h"

#include <QFileInfo>

#include <vector>

using namespace Qt::StringLiterals;

namespace narute {

TeamExclusionOutcome applyTeamExclusionFile(const StoreAddress &address, const QString &path,
                                            TeamExclusionAction action)
{
    TeamExclusionOutcome outcome;
    // One inner list per entry of the file, holding that business's key hashes. They are kept
    // apart so that the count is of businesses, not keys.
    std::vector<std::vector<quint64>> businesses;
    outcome.fileRead = readExclusionFile(
        path, [&businesses](const ListingKeys &keys, qsizetype) { businesses.push_back(keys.hashes()); });
    if (!outcome.fileRead.ok)
        return outcome;
    // The store is opened only after the file was read, so an unreadable file never reaches the
    // server.
    SharedStore store;
    outcome.store = store.open(address);
    if (!outcome.store.ok)
        return outcome;
    // Replaces the open result with the result of the change itself, so a failure here is the one
    // reported.
    outcome.store = action == TeamExclusionAction::Publish
        ? store.publishExclusions(businesses, QFileInfo(path).fileName(), &outcome.count)
        : store.withdrawExclusions(businesses, &outcome.count);
    return outcome;
}

QString teamExclusionOutcomeText(const TeamExclusionOutcome &outcome, TeamExclusionAction action)
{
    // The results are checked in the order the steps ran, so only the first failure is shown.
    if (!outcome.fileRead.ok)
        return exclusionReadFailureText(outcome.fileRead);
    const bool publish = action == TeamExclusionAction::Publish;
    if (!outcome.store.ok)
        return (publish ? u"共有ストア %1 のチームの除外リストに登録できませんでした。\n%2"_s
                        : u"共有ストア %1 のチームの除外リストから取り消せませんでした。\n%2"_s)
            .arg(outcome.store.path, outcome.store.reason);
    return (publish ? u"チームの除外リストに %1件 登録しました。"_s : u"チームの除外リストから %1件 取り消しました。"_s)
        .arg(outcome.count);
}

} // namespace narute
