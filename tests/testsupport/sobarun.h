#pragma once

// The narute-cli arguments of the end-to-end suites' common run: そば in
// 東京都 on a directory-sim, quickly, every record written to one CSV file.

#include <QString>
#include <QStringList>

namespace narute::e2e {

class Simulator;

// The wards go on the command line in the order given; a test appends the
// options it needs beyond these.
QStringList sobaRunArgs(const Simulator &sim, const QStringList &cities, const QString &csv);

} // namespace narute::e2e
