#include "runsetup.h"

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
    return RunSetup{RunEnvironment{directoryBaseAddress(baseUrl), dataFolder},
                    makeTransport(conditions.netMode, ProxySetting{conditions.useProxy, conditions.proxy},
                                  TransportLimits::fromEnvironment())};
}

} // namespace narute
