#pragma once

#include "journal/journalreader.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace narute {

// What a stopped, failed or interrupted run leaves to its continuation: the
// areas it read whole to their end and the duplicate keys of their records
// (the records stay in the journal). The area it was reading, and any area
// not read whole, is read again from its first page.
struct RunContinuation
{
    JournalSummary journal;
    JournalKeys keys;

    const JournalArea *finishedArea(JournalPlace place) const;
};

// The continuation of the run a journal holds; nothing when the journal
// cannot be read or does not add up (conditions a run would refuse, areas
// the conditions do not read, an area total its pages do not hold), and
// then reason says why.
std::optional<RunContinuation> continuationOf(const QString &journalPath, QString *reason);
// The same, for a journal read already, with the duplicate keys of the areas
// it read whole.
std::optional<RunContinuation> continuationOf(JournalSummary journal, JournalKeys keys, QString *reason);

} // namespace narute
