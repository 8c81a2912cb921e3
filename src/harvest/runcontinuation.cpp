#include "runcontinuation.h"

namespace narute {

const JournalArea *RunContinuation::finishedArea(JournalPlace place) const
{
    for (const JournalArea &area : journal.areas)
        if (area.place == place)
            return &area;
    return nullptr;
}

std::optional<RunContinuation> continuationOf(const QString &journalPath, QString *reason)
{
    RunContinuation continuation;
    const JournalSink sink{{}, [&](const QString &key) { continuation.keys.append(key); }};
    std::optional<JournalSummary> summary = readJournal(journalPath, JournalScope::FinishedAreas, sink, reason);
    if (!summary)
        return std::nullopt;
    continuation.journal = std::move(*summary);
    return continuation;
}

} // namespace narute
