#include "climain.h"

#include "cliconditions.h"
#include "clihost.h"
#include "clioptions.h"

#include "harvest/conditioncheck.h"
#include "harvest/downloadrun.h"
#include "harvest/pagefetcher.h"
#include "refdata/masterload.h"
#include "settings/folders.h"
#include "store/savedlistingstore.h"
#include "store/storetexts.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

QString lines(const QString &text)
{
    return QString(text).replace(u"\r\n"_s, u"\n"_s);
}

// --saved-count and --forget-saved: the store in the data folder, emptied
// first when both are given.
int runStoreActions(const CliOptions &options, QTextStream &out, QTextStream &err)
{
    const QString folder = prepareDataFolder();
    // Nothing saved yet: nothing to count or empty, and no file to make.
    if (!QFileInfo::exists(QDir(folder).filePath(SavedListingStore::kFileName.toString()))) {
        if (options.savedCount)
            out << u"0\n"_s;
        out.flush();
        return ExitNormal;
    }
    SavedListingStore store;
    StoreResult result = store.open(folder);
    if (result.ok && options.forgetSaved)
        result = store.forget();
    if (!result.ok) {
        err << u"【"_s << kStoreFailureTitle << u"】"_s << lines(storeAccessFailureText(result)) << u"\n"_s;
        err.flush();
        return ExitError;
    }
    if (options.forgetSaved)
        err << u"保存済み掲載の記録を空にしました。\n"_s;
    if (options.savedCount) {
        const std::optional<qint64> count = store.count();
        if (!count) {
            err << u"【"_s << kStoreFailureTitle << u"】"_s
                << lines(storeAccessFailureText(StoreResult::failure(store.path(), u"件数を読めませんでした"_s)))
                << u"\n"_s;
            err.flush();
            return ExitError;
        }
        out << *count << u"\n"_s;
        out.flush();
    }
    err.flush();
    return ExitNormal;
}

} // namespace

int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err, const std::atomic<bool> &interrupt,
           bool progressBar, const TransportMaker &makeTransport)
{
    const CliParse parse = parseCliArguments(arguments);
    if (parse.help) {
        out << cliHelpText();
        out.flush();
        return ExitNormal;
    }
    if (!parse.error.isEmpty()) {
        err << parse.error << u"\n"_s << u"narute-cli --help で使い方を表示します / see narute-cli --help\n"_s;
        err.flush();
        return ExitUsage;
    }
    const CliOptions &options = parse.options;
    if (options.savedCount || options.forgetSaved)
        return runStoreActions(options, out, err);

    ReferenceData data;
    const QString masterDir = options.masterDir.isEmpty() ? masterFolder() : options.masterDir;
    for (const MasterLoadFailure &failure : loadMasterFiles(data, masterDir))
        err << failure.description << u" ("_s << QDir::toNativeSeparators(masterDir) << u")\n"_s;

    const CliConditions built = buildCliConditions(options, data, NetworkSettings::load());
    if (!built.error.isEmpty()) {
        err << built.error << u"\n"_s;
        err.flush();
        return ExitUsage;
    }
    if (const auto refused = checkConditions(built.conditions)) {
        err << u"【"_s << refused->prompt.title << u"】"_s << refused->prompt.text << u"\n"_s;
        err.flush();
        return ExitUsage;
    }

    const SearchConditions &conditions = built.conditions;
    RunSetup setup = setUpRun(conditions, prepareDataFolder(), options.baseUrl, makeTransport);
    if (!setup.exclusionRead.ok) {
        err << u"【"_s << kExclusionFailureTitle << u"】"_s << lines(exclusionReadFailureText(setup.exclusionRead))
            << u"\n"_s;
        err.flush();
        return ExitUsage;
    }

    CliHost host(out, err, options.out, progressBar);
    host.setPauseScale(pauseScaleFromEnvironment());
    PageFetcher fetcher;
    DownloadRun run(conditions, setup.environment, fetcher, host);
    host.setInterruptFlag(&interrupt);
    host.setStopHandler([&run] { run.requestStop(); });

    const RunSummary summary = run.run(std::move(setup.transport));
    err << summary.history.result << u" "_s << summary.total << u"件\n"_s;
    err.flush();

    switch (summary.outcome) {
    case RunOutcome::Stopped: return ExitStopped;
    case RunOutcome::Failed: return ExitError;
    case RunOutcome::Normal: break;
    }
    return host.exportFailed() ? ExitError : ExitNormal;
}

} // namespace narute
