/*
 * Builds the arguments as one chain: keyword and prefecture, a --city pair per ward (two wards
 * give four entries), then the fixed options, the simulator's URL and the output path.
 */
#include "sobarun.h"

#include "e2esupport.h"

using namespace Qt::StringLiterals;

namespace narute::e2e {

QStringList sobaRunArgs(const Simulator &sim, const QStringList &cities, const QString &csv)
{
    QStringList args{u"--keyword"_s, u"そば"_s, u"--prefecture"_s, u"東京都"_s};
    for (const QString &city : cities)
        args << u"--city"_s << city;
    return args << u"--mode"_s << u"B"_s << u"--high-speed"_s << u"--base-url"_s << sim.url() << u"--out"_s << csv;
}

} // namespace narute::e2e
