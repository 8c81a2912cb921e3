#include "climain.h"

#include "cliconditions.h"
#include "clihost.h"
#include "clioptions.h"

#include "harvest/conditioncheck.h"
#include "harvest/downloadrun.h"
#include "harvest/pagefetcher.h"
#include "refdata/masterload.h"
#include "settings/folders.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace narute {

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

    // A workbook cannot take more records; replacing a file no one was asked
    // about is not for a script either.
    if (options.format == ExportFormat::Xlsx && !options.out.isEmpty() && QFileInfo::exists(options.out)) {
        err << QDir::toNativeSeparators(options.out)
            << u" は既に存在します。Excelブックには追加できません。別のファイル名を指定してください。 / "_s
               u"the file exists; a workbook cannot be added to, give another --out\n"_s;
        err.flush();
        return ExitUsage;
    }

    const SearchConditions &conditions = built.conditions;
    const QString dataFolder = prepareDataFolder();
    RunSetup setup = setUpRun(conditions, dataFolder, options.baseUrl, makeTransport);

    CliHost host(out, err, options.out, progressBar);
    host.setFormat(options.format);
    host.setDataFolder(dataFolder);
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
