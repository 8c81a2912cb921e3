#pragma once

#include "base/areacoverage.h"

#include "journal/journalreader.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace narute {

// The coverage records a journal's finished areas hold, in run order; an
// area of an older journal gives what it kept and nothing more.
QList<AreaCoverage> journalCoverage(const JournalSummary &journal);

// The coverage of the run that started at start, from its journal in the
// data folder; nothing when no journal of that run is kept.
std::optional<QList<AreaCoverage>> keptRunCoverage(const QString &dataFolder, const QDateTime &start);

} // namespace narute
