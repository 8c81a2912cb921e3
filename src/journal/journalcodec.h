#pragma once

#include "journalevents.h"

#include <QByteArray>

#include <optional>
#include <variant>

namespace narute {

// The run was continued: the records of the area that was open are void,
// and the journal now belongs to the history entry of this start time.
struct JournalResume
{
    QString runStart;
    QString baseAddress; // the Directory service the continuation reads from
    bool operator==(const JournalResume &) const = default;
};

// The run ended, with this outcome and total.
struct JournalEnd
{
    RunOutcome outcome = RunOutcome::Normal;
    qint32 total = 0;
    bool operator==(const JournalEnd &) const = default;
};

// An export to file is about to write: the file's length before it (-1:
// not known, so never cut back). Written before the first byte goes out,
// so that a program ended in the middle leaves the length to cut back to.
// An empty file: the last export ended without writing anything.
struct JournalExporting
{
    QString file;
    qint64 size = -1;
    bool operator==(const JournalExporting &) const = default;
};

// The records were written to a file. Journals of earlier versions say no
// more; now the mark also says what the file holds once written: its
// length, how many of the journal's first records it holds, their digest
// and the format they were written in.
struct JournalSaved
{
    QString file;
    qint64 size = -1;
    qint32 records = 0;
    QString digest;
    QString format;
    bool operator==(const JournalSaved &) const = default;
};

using JournalEvent =
    std::variant<JournalStart, JournalPage, JournalArea, JournalResume, JournalEnd, JournalExporting, JournalSaved>;

inline constexpr int kJournalVersion = 1;

// One event as one line of compact JSON in UTF-8, ending in "\n"; every
// character of a record is kept as it is.
QByteArray journalLine(const JournalEvent &event);

// What reading a page line makes of its records: their text, or, for a
// reader that only counts them, their number alone (JournalPage::counted;
// the line is checked whole all the same).
enum class RecordText { Made, Counted };

// The event of one line (without its "\n"); nothing when the line is not a
// whole event of this version.
std::optional<JournalEvent> journalEventOf(QByteArrayView line, RecordText records = RecordText::Made);

} // namespace narute
