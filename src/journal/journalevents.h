#pragma once

#include "base/areacoverage.h"
#include "base/runoutcome.h"
#include "base/searchconditions.h"
#include "extract/listingrecord.h"
#include "journalkeys.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace narute {

// Where a run stands: the category pass and the municipality row (both
// positions in the conditions' lists), and the page of the area.
struct JournalPlace
{
    int pass = 0;
    int area = 0;

    bool operator==(const JournalPlace &) const = default;
};

// The first line of a journal: what the run searches and where it saves.
struct JournalStart
{
    QString runStart;            // the history entry's start time, "yyyy/MM/dd H:mm:ss"
    SearchConditions conditions;
    QString outPath;             // the file named for the export; empty: asked at the end
    QString format;              // the export format's name; empty: the default CSV
    QString baseAddress;         // the Directory service the run reads from; empty in older journals

    bool operator==(const JournalStart &) const = default;
};

// The records kept since the last page of the journal, and the duplicate
// keys added meanwhile (none without a duplicate rule), so a continued run
// keeps the rule. The run writes one before every request it makes.
struct JournalPage
{
    JournalPlace place;
    int page = 0;
    QList<RecData> records;
    QStringList keys;
    // A page read without its records' text (see RecordText::Counted):
    // how many records it holds, its records left empty, and its keys here
    // rather than in keys.
    qsizetype counted = 0;
    JournalKeys packedKeys;

    qsizetype recordCount() const { return records.isEmpty() ? counted : records.size(); }
    bool operator==(const JournalPage &) const = default;
};

// An area whose paging ended, with what its history and run log need.
struct JournalArea
{
    JournalPlace place;
    QString city;      // the municipality's name, as the history lists it
    QString label;     // the search mode's label
    QString word;      // the search word as searched
    QString logLine;   // the area's run-log line
    qint32 total = 0;  // the records the area produced
    // False when a page that could not be read ended the area early: a
    // continuation reads it again. Older journals always read their areas whole.
    bool complete = true;
    // What the area read and left out; absent in older journals.
    std::optional<AreaCoverage> coverage;

    bool operator==(const JournalArea &) const = default;
};

} // namespace narute
