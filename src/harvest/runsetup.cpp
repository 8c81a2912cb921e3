/*
 * Puts a download together: the base address with its fallbacks, the data folder and a transport
 * from the given maker, then reads the exclusion files into one shared list. A setup always comes
 * back, so the caller must check exclusionRead.ok before starting the run; a file that failed
 * leaves the list out of the environment.
 */
#include "runsetup.h"

#include "store/exclusionlist.h"

#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace narute {

QString directoryBaseAddress(const QString &baseUrl)
{
    QString base = baseUrl.trimmed();
    if (base.isEmpty())
        base = qEnvironmentVariable("NARUTE_DIRECTORY_URL", u"http://itp.ne.jp"_s).trimmed();
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

RunSetup setUpRun(const SearchConditions &conditions, const QString &dataFolder, const QString &baseUrl,
                  const TransportMaker &makeTransport)
{
    RunEnvironment environment;
    environment.baseAddress = directoryBaseAddress(baseUrl);
    environment.dataFolder = dataFolder;
    RunSetup setup{std::move(environment),
                   makeTransport(conditions.netMode, ProxySetting{conditions.useProxy, conditions.proxy},
                                 TransportLimits::fromEnvironment()),
                   FileWriteResult{}};
    if (conditions.exclusionFiles.isEmpty())
        return setup;
    auto exclusions = std::make_shared<ExclusionList>();
    for (const QString &file : conditions.exclusionFiles) {
        // Each file's result replaces the one before, so exclusionRead ends up as either the last
        // file's success or the first failure.
        setup.exclusionRead = exclusions->addFile(file);
        if (!setup.exclusionRead.ok)
            return setup;
    }
    // The list reaches the environment only once every file has been read.
    setup.environment.exclusions = std::move(exclusions);
    return setup;
}

} // namespace narute
