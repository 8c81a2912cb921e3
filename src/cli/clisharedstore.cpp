/*
 * Works out the shared store address from --store or NARUTE_STORE and runs the two store-only
 * actions: checking that the store answers, and publishing or withdrawing a customer file's
 * exclusion entries. Both actions first call givenStore, which prints the reason to err and yields
 * nothing when there is no usable address, so they return ExitUsage before touching the server.
 * Results go to out and failures go to err under a bracketed title, and each stream is flushed
 * before returning.
 */
#include "clisharedstore.h"

#include "climain.h"

#include "settings/folders.h"
#include "store/sharedoutbox.h"
#include "store/sharedstore.h"
#include "store/sharedstoretexts.h"
#include "store/storetexts.h"
#include "store/teamexclusionfile.h"

#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace narute {

StoreAddressParse cliSharedStore(const CliOptions &options)
{
    // Only a null --store falls back to the environment, so a given but blank value is not
    // replaced by NARUTE_STORE.
    const QString text = options.store.isNull() ? qEnvironmentVariable("NARUTE_STORE") : options.store;
    // Blank or whitespace-only text gives a parse with neither address nor error, which givenStore
    // reports with kNoStoreText.
    if (text.trimmed().isEmpty())
        return {};
    return parseStoreAddress(text);
}

namespace {

const QString kNoStoreText =
    u"共有ストアを --store か NARUTE_STORE で指定してください / name the shared store with --store or NARUTE_STORE"_s;

// The address, or the reason there is none told.
std::optional<StoreAddress> givenStore(const CliOptions &options, QTextStream &err)
{
    const StoreAddressParse parsed = cliSharedStore(options);
    if (!parsed.address) {
        // The parser's own error wins, and the generic message appears only when nothing named a
        // store.
        err << (parsed.error.isEmpty() ? kNoStoreText : parsed.error) << u"\n"_s;
        err.flush();
    }
    return parsed.address;
}

} // namespace

QString teamOptionsNeedStoreText()
{
    return u"--claim と --skip-claimed には共有ストアが必要です。"_s + kNoStoreText;
}

int runTeamExclusions(const CliOptions &options, QTextStream &out, QTextStream &err)
{
    const std::optional<StoreAddress> address = givenStore(options, err);
    if (!address)
        return ExitUsage;
    // A non-empty publish file selects publishing; anything else takes the withdraw path with
    // withdrawExclusions.
    const bool publish = !options.publishExclusions.isEmpty();
    const TeamExclusionAction action = publish ? TeamExclusionAction::Publish : TeamExclusionAction::Withdraw;
    const TeamExclusionOutcome outcome =
        applyTeamExclusionFile(*address, publish ? options.publishExclusions : options.withdrawExclusions, action);
    // CRLF becomes LF so the console text has plain line ends.
    const QString text = teamExclusionOutcomeText(outcome, action).replace(u"\r\n"_s, u"\n"_s);
    if (!outcome.fileRead.ok || !outcome.store.ok) {
        err << u"【"_s << (outcome.fileRead.ok ? kSharedStoreTitle : kExclusionFailureTitle) << u"】"_s << text
            << u"\n"_s;
        err.flush();
        // An unreadable file is a usage problem (ExitUsage), while a store failure after reading
        // is ExitError; the title printed above follows the same split.
        return outcome.fileRead.ok ? ExitError : ExitUsage;
    }
    out << text << (publish ? u" / entries added: "_s : u" / entries withdrawn: "_s) << outcome.count << u"\n"_s;
    out.flush();
    return ExitNormal;
}

int runStoreCheck(const CliOptions &options, QTextStream &out, QTextStream &err)
{
    const std::optional<StoreAddress> parsed = givenStore(options, err);
    if (!parsed)
        return ExitUsage;
    SharedStore store;
    const FileWriteResult opened = store.open(*parsed);
    if (!opened.ok) {
        err << u"【"_s << kSharedStoreTitle << u"】"_s << sharedStoreConnectFailureText(opened) << u"\n"_s;
        err.flush();
        return ExitError;
    }
    out << u"共有ストア / shared store: "_s << parsed->serverName() << u"\n"_s
        << u"接続 / server: 応答あり / answers\n"_s
        << u"スキーマの版 / schema version: "_s << store.schemaVersion() << u"\n"_s
        << u"メンバー名 / member: "_s << store.member() << u"\n"_s;
    // What runs kept while the server was out of reach goes now.
    const OutboxSending sent = sendOutbox(prepareDataFolder(), store);
    // The outbox is sent only after the store has opened and its details were printed.
    if (sent.filesSent > 0)
        out << u"未登録だった保存ファイル / files sent from the outbox: "_s << sent.filesSent << u"\n"_s;
    out.flush();
    if (!sent.setAside.isEmpty())
        err << u"【"_s << kSharedStoreTitle << u"】"_s << sharedOutboxSetAsideText(sent.setAside) << u"\n"_s;
    if (!sent.result.ok)
        err << u"【"_s << kSharedStoreTitle << u"】"_s << sharedStoreRecordFailureText(sent.result) << u"\n"_s;
    err.flush();
    // Only the outbox sending result sets the exit code, and files set aside are reported without
    // making the run fail.
    return sent.result.ok ? ExitNormal : ExitError;
}

} // namespace narute
