#pragma once

#include "journalcodec.h"

#include "extract/recordsource.h"

#include <functional>
#include <optional>

namespace narute {

// What a journal says of its run, without its records.
struct JournalSummary
{
    QString path;
    JournalStart start;                   // runStart and baseAddress: of the last continuation
    QList<JournalArea> areas;             // the areas read whole to their end, in order
    std::optional<JournalPlace> openArea; // an area with pages but no end yet
    qint32 openRecords = 0;               // the records of those pages
    qint32 pageRecords = 0;               // the records of every page that counts, as saving writes them
    std::optional<JournalEnd> end;        // how the run (or its last continuation) ended
    bool saved = false;                   // its records were saved after that end
    // The export that began and was never marked saved, as a program ended
    // in the middle of it leaves it.
    std::optional<JournalExporting> unfinishedExport;
    QList<JournalSaved> savedFiles;       // what each file was last saved with
    QStringList namedFiles;               // as journalNamedFiles gives them
    // Lines that cannot be read, each passed over with what it held; a line
    // cut off at the very end, as a crash leaves it, is no damage. damage
    // names the first of them.
    int damagedLines = 0;
    QString damage;
    // Why the journal does not add up (an area whose total is not what its
    // pages hold); empty when it does.
    QString inconsistency;

    qint32 finishedRecords() const;
    qint32 allRecords() const { return pageRecords; }
    // Every line was read: nothing the run kept is missing from the journal.
    bool whole() const { return damagedLines == 0; }
    // Neither ended nor saved: the program stopped in the middle of the run.
    bool interrupted() const { return !end.has_value(); }
};

enum class JournalScope {
    FinishedAreas, // what a continued run keeps
    EveryPage,     // what saving the records writes
};

// Where the records and duplicate keys in scope go, in the order the run
// kept them; either may be left empty. going, when given, is asked before
// each line: once it says no, the reading ends there and the summary is not
// whole.
struct JournalSink
{
    std::function<void(const RecData &record)> record;
    std::function<void(const JournalKeys &keys)> keys; // a page's at a time
    std::function<bool()> going;
};

// Reads the journal from its start, each line once: the summary and, as the
// journal decides them, the records and keys in scope (a page's records are
// made only when they count). Nothing when the file
// cannot be read or has no readable start; reason says why.
std::optional<JournalSummary> readJournal(const QString &path, JournalScope scope, const JournalSink &sink,
                                          QString *reason);

// The files a journal names: the export file of its start, and every file
// its exports began or saved to. Only the lines that can name one are read;
// nothing when the start cannot be read.
QStringList journalNamedFiles(const QString &path);

// Every page's records of the journal, read afresh each time the source is
// read, followed by tail: what its run kept after the journal failed.
RecordSource journalRecords(const QString &path, QList<RecData> tail = {});

} // namespace narute
