#include "climain.h"

#include "cliconditions.h"
#include "clihost.h"
#include "clioptions.h"
#include "clisharedstore.h"
#include "outplaceholders.h"
#include "statswriter.h"

#include "harvest/conditioncheck.h"
#include "harvest/downloadrun.h"
#include "harvest/leftovertemporaries.h"
#include "harvest/pagefetcher.h"
#include "harvest/runcontinuation.h"
#include "harvest/runrecovery.h"
#include "journal/conditionsfile.h"
#include "output/coveragecsv.h"
#include "refdata/masterload.h"
#include "settings/folders.h"
#include "store/savedlistingstore.h"
#include "store/storeemptying.h"
#include "store/storetexts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

QString lines(const QString &text)
{
    return QString(text).replace(u"\r\n"_s, u"\n"_s);
}

struct CliStreams
{
    QTextStream &out;
    QTextStream &err;
    const std::atomic<bool> &interrupt;
    bool progressBar;
};

int refuse(QTextStream &err, const QString &message, int status)
{
    err << message << u"\n"_s;
    err.flush();
    return status;
}

// A workbook cannot take more records; replacing a file no one was asked
// about is not for a script either.
bool refusesWorkbookAppend(const QString &outPath, ExportFormat format, QTextStream &err)
{
    if (format != ExportFormat::Xlsx || outPath.isEmpty() || !QFileInfo::exists(outPath))
        return false;
    err << QDir::toNativeSeparators(outPath)
        << u" は既に存在します。Excelブックには追加できません。別のファイル名を指定してください。 / "_s
           u"the file exists; a workbook cannot be added to, give another --out\n"_s;
    err.flush();
    return true;
}

// The format the journal's run was to be saved in.
ExportFormat journalFormat(const JournalSummary &journal)
{
    return exportFormatFromName(journal.start.format).value_or(ExportFormat::Cp932);
}

QString absoluteOrEmpty(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::current().absoluteFilePath(path);
}

// What writes that a killed run ended in the middle left behind goes, and
// the run log says so; the folder of the output file (the working folder
// when none is named) is looked at too.
void removeLeftovers(CliHost &host, const QString &dataFolder, const QString &outPath,
                     const JournalSummary *continued)
{
    const QString outFolder = outPath.isEmpty() ? QDir::currentPath() : QFileInfo(outPath).absolutePath();
    for (const QString &line : removeLeftoverTemporaryFiles(dataFolder, {outFolder}, continued))
        host.appendLog(line);
}

// Lines of the journal that could not be read were passed over with what
// they held; the journal stays.
void tellDamage(const JournalSummary &journal, QTextStream &err)
{
    if (journal.whole())
        return;
    err << QDir::toNativeSeparators(journal.path) << u": "_s << journal.damage << u"（読み取れない行 "_s
        << journal.damagedLines << u"行。作業ファイルは残します） / "_s << journal.damagedLines
        << u" line(s) of the journal cannot be read; the journal is kept\n"_s;
}

// The table of what each area read, when asked for, and its one-line sum
// at the very end of stderr; false when the table could not be written.
bool writeCoverage(const QString &path, const QList<AreaCoverage> &coverage, QTextStream &err)
{
    if (path.isEmpty())
        return true;
    const FileWriteResult written = writeCoverageCsv(path, coverage);
    if (!written.ok)
        err << lines(coverageWriteFailureText(written)) << u"\n"_s;
    err << coverageSummaryLine(coverage) << u"\n"_s;
    return written.ok;
}

// One download from the conditions to the CSV and the history entry; a
// continuation when one is given.
int download(const SearchConditions &conditions, const CliOptions &options, const QString &outPath,
             ExportFormat format, std::optional<RunContinuation> continuation, const CliStreams &io,
             const TransportMaker &makeTransport)
{
    if (refusesWorkbookAppend(outPath, format, io.err))
        return ExitUsage;
    std::optional<StatsWriter> stats;
    if (!options.stats.isEmpty()) {
        QString reason;
        if (!stats.emplace().open(options.stats, &reason))
            return refuse(io.err,
                          u"統計ファイルに書き込めません / cannot write the statistics file: "_s
                              + QDir::toNativeSeparators(options.stats) + u": "_s + reason,
                          ExitUsage);
    }

    const StoreAddressParse sharedStore = cliSharedStore(options);
    if (!sharedStore.error.isEmpty())
        return refuse(io.err, sharedStore.error, ExitUsage);
    if (!sharedStore.address && (conditions.claimDays > 0 || conditions.skipClaimed))
        return refuse(io.err, teamOptionsNeedStoreText(), ExitUsage);
    const QString dataFolder = prepareDataFolder();
    RunSetup setup = setUpRun(conditions, dataFolder, options.baseUrl, makeTransport);
    setup.environment.sharedStore = sharedStore.address;
    if (!setup.exclusionRead.ok)
        return refuse(io.err,
                      u"【"_s + kExclusionFailureTitle.toString() + u"】"_s + lines(exclusionReadFailureText(setup.exclusionRead)),
                      ExitUsage);
    setup.environment.outPath = absoluteOrEmpty(outPath);
    setup.environment.format = format;

    CliHost host(io.out, io.err, outPath, io.progressBar);
    host.setFormat(format);
    host.setDataFolder(dataFolder);
    // A continued run's journal was read already.
    removeLeftovers(host, dataFolder, outPath, continuation ? &continuation->journal : nullptr);
    host.setPauseScale(pauseScaleFromEnvironment());
    PageFetcher fetcher;
    DownloadRun run(conditions, setup.environment, fetcher, host);
    if (continuation)
        run.continueFrom(std::move(*continuation));
    host.setInterruptFlag(&io.interrupt);
    host.setStopHandler([&run] { run.requestStop(); });
    if (stats) {
        host.setStatsWriter(&*stats);
        stats->start();
    }

    const RunSummary summary = run.run(std::move(setup.transport));
    QString statsFailure;
    const bool statsWritten = !stats || stats->finish(&statsFailure);
    if (!statsWritten)
        io.err << u"統計ファイルに書き込めませんでした / the statistics file could not be written: "_s
               << QDir::toNativeSeparators(options.stats) << u": "_s << statsFailure << u"\n"_s;
    // The journal keeps the records that could not be written, as far as
    // it could take them.
    if (host.exportFailed() && summary.inJournal > 0) {
        if (summary.inJournal >= summary.total)
            io.err << u"作業ファイルからも保存できます / the run's journal keeps them too: narute-cli --recover=\""_s
                   << summary.history.startTime << u"\" --out FILE\n"_s;
        else
            io.err << u"作業ファイルに残っているのは "_s << summary.total << u"件中 "_s << summary.inJournal
                   << u"件だけです / the run's journal keeps only "_s << summary.inJournal << u" of the "_s
                   << summary.total << u" records: narute-cli --recover=\""_s << summary.history.startTime
                   << u"\" --out FILE\n"_s;
    }
    if (!summary.historyWritten)
        io.err << u"履歴を書き込めませんでした / the history entry could not be written\n"_s;
    io.err << summary.history.result << u" "_s << summary.total << u"件\n"_s;
    const bool coverageWritten = writeCoverage(options.coverage, summary.coverage, io.err);
    io.err.flush();

    switch (summary.outcome) {
    case RunOutcome::Stopped: return ExitStopped;
    case RunOutcome::Failed: return ExitError;
    case RunOutcome::Normal: break;
    }
    return host.exportFailed() || !summary.historyWritten || !coverageWritten || !statsWritten ? ExitError
                                                                                               : ExitNormal;
}

// The conditions of a new run: from the conditions file, or built from the
// search flags; empty with the message told when there are none to run.
std::optional<SearchConditions> newConditions(const CliOptions &options, QTextStream &err)
{
    if (!options.conditionsFile.isEmpty()) {
        ConditionsFileRead read = readConditionsFile(options.conditionsFile);
        if (!read.conditions) {
            refuse(err, read.error, ExitUsage);
            return std::nullopt;
        }
        read.conditions->skipSaved = read.conditions->skipSaved || options.skipSaved;
        read.conditions->skipClaimed = read.conditions->skipClaimed || options.skipClaimed;
        if (options.claimDays > 0)
            read.conditions->claimDays = options.claimDays;
        return read.conditions;
    }
    ReferenceData data;
    const QString masterDir = options.masterDir.isEmpty() ? masterFolder() : options.masterDir;
    for (const MasterLoadFailure &failure : loadMasterFiles(data, masterDir))
        err << failure.description << u" ("_s << QDir::toNativeSeparators(masterDir) << u")\n"_s;

    const CliConditions built = buildCliConditions(options, data, NetworkSettings::load());
    if (!built.error.isEmpty()) {
        refuse(err, built.error, ExitUsage);
        return std::nullopt;
    }
    return built.conditions;
}

int newDownload(const CliOptions &options, const CliStreams &io, const TransportMaker &makeTransport)
{
    const std::optional<SearchConditions> conditions = newConditions(options, io.err);
    if (!conditions)
        return ExitUsage;
    // A saved file must be one a run accepts, and a loaded one is checked
    // as the window would check it.
    if (const auto refused = checkConditions(*conditions))
        return refuse(io.err, u"【"_s + refused->prompt.title + u"】"_s + refused->prompt.text, ExitUsage);
    if (!options.saveConditions.isEmpty()) {
        const QString error = writeConditionsFile(options.saveConditions, *conditions);
        if (!error.isEmpty())
            return refuse(io.err, error, ExitError);
        io.err << u"条件を保存しました / conditions saved: "_s << QDir::toNativeSeparators(options.saveConditions)
               << u"\n"_s;
        io.err.flush();
        return ExitNormal;
    }
    const QString outPath = expandOutPlaceholders(options.out, QDateTime::currentDateTime());
    return download(*conditions, options, outPath, options.format, std::nullopt, io, makeTransport);
}

// --resume: the run's own conditions and output file, from the first area
// it did not finish.
int resumeDownload(const CliOptions &options, const CliStreams &io, const TransportMaker &makeTransport)
{
    QString reason;
    // The journal is read once: what it says and the keys a continuation needs.
    JournalKeys keys;
    const auto journal =
        findJournal(prepareDataFolder(), JournalPick::Continuable, options.journalRun, &reason, &keys);
    if (!journal)
        return refuse(io.err, reason, ExitUsage);
    auto continuation = continuationOf(*journal, std::move(keys), &reason);
    if (!continuation)
        return refuse(io.err, QDir::toNativeSeparators(journal->path) + u": "_s + reason, ExitError);
    tellDamage(continuation->journal, io.err);
    // The service the run read from, unless another is given.
    CliOptions continued = options;
    if (continued.baseUrl.isEmpty())
        continued.baseUrl = continuation->journal.start.baseAddress;
    const QString outPath = options.out.isEmpty() ? journal->start.outPath : options.out;
    const ExportFormat format = options.formatGiven ? options.format : journalFormat(*journal);
    io.err << u"中断したダウンロードを続けます（開始日時 "_s << journal->start.runStart << u"、取得済み "_s
           << continuation->journal.finishedRecords() << u"件）\n"_s;
    return download(journal->start.conditions, continued, outPath, format, std::move(continuation), io,
                    makeTransport);
}

// --recover: an unfinished run's records to a file, without fetching.
int recoverRecords(const CliOptions &options, const CliStreams &io)
{
    QString reason;
    const auto journal = findJournal(prepareDataFolder(), JournalPick::Savable, options.journalRun, &reason);
    if (!journal)
        return refuse(io.err, reason, ExitUsage);
    tellDamage(*journal, io.err);
    const QString outPath = options.out.isEmpty() ? journal->start.outPath : options.out;
    const ExportFormat format = options.formatGiven ? options.format : journalFormat(*journal);
    if (refusesWorkbookAppend(outPath, format, io.err))
        return ExitUsage;
    CliHost host(io.out, io.err, outPath, false);
    host.setFormat(format);
    host.setDataFolder(prepareDataFolder());
    removeLeftovers(host, prepareDataFolder(), outPath, &*journal);
    const StoreAddressParse shared = cliSharedStore(options);
    if (!shared.error.isEmpty())
        return refuse(io.err, shared.error, ExitUsage);
    const RecoveryHost recovery{[&host, &outPath](const RunExport &exported, QString *writtenPath) {
                                    *writtenPath = outPath;
                                    return host.exportCsv(exported);
                                },
                                [&io](const QString &title, const QString &text) {
                                    io.err << u"【"_s << title << u"】"_s << lines(text) << u"\n"_s;
                                }};
    if (saveRecoveredRecords(*journal, prepareDataFolder(), shared.address, recovery) != ExportResult::Written)
        return ExitError;
    return ExitNormal;
}

// --saved-count and --forget-saved: the store in the data folder, emptied
// first when both are given.
int runStoreActions(const CliOptions &options, QTextStream &out, QTextStream &err)
{
    const QString folder = prepareDataFolder();
    // Nothing saved yet: nothing to count or empty, and no file to make.
    if (!SavedListingStore::existsIn(folder)) {
        if (options.savedCount)
            out << u"0\n"_s;
        out.flush();
        return ExitNormal;
    }
    SavedListingStore store;
    StoreEmptying emptying;
    if (options.forgetSaved)
        emptying = emptySavedListings(store, folder);
    else
        emptying.result = store.open(folder);
    if (!emptying.result.ok) {
        err << u"【"_s << kStoreFailureTitle << u"】"_s << lines(storeAccessFailureText(emptying.result)) << u"\n"_s;
        err.flush();
        return ExitError;
    }
    if (options.forgetSaved)
        err << u"保存済み掲載の記録を空にしました。\n"_s;
    if (!emptying.setAside.isEmpty())
        err << lines(storeSetAsideText(emptying.setAside)) << u"\n"_s;
    if (options.savedCount) {
        const std::optional<qint64> count = store.count();
        if (!count) {
            err << u"【"_s << kStoreFailureTitle << u"】"_s
                << lines(storeAccessFailureText(FileWriteResult::failure(store.path(), u"件数を読めませんでした"_s)))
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
    if (!parse.error.isEmpty())
        return refuse(err, parse.error + u"\nnarute-cli --help で使い方を表示します / see narute-cli --help"_s, ExitUsage);

    const CliStreams io{out, err, interrupt, progressBar};
    switch (parse.options.journalAction) {
    case JournalAction::Resume: return resumeDownload(parse.options, io, makeTransport);
    case JournalAction::Recover: return recoverRecords(parse.options, io);
    case JournalAction::None: break;
    }
    if (parse.options.storeCheck)
        return runStoreCheck(parse.options, out, err);
    if (!parse.options.publishExclusions.isEmpty() || !parse.options.withdrawExclusions.isEmpty())
        return runTeamExclusions(parse.options, out, err);
    if (parse.options.savedCount || parse.options.forgetSaved)
        return runStoreActions(parse.options, out, err);
    return newDownload(parse.options, io, makeTransport);
}

} // namespace narute
