#pragma once

#include "historyentry.h"

#include "base/runoutcome.h"
#include "base/searchconditions.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace narute {

// What a finished download did, as its history entry records it.
struct FinishedRun
{
    QString modeLabel;      // search-mode label of the last area reached; empty when none was
    QStringList categories; // the category list: the searched categories, or the search term once
    QStringList cities;     // one municipality name per area reached, in order
    QString prefecture;     // trimmed
    QString searchTerm;     // keyword and name searches: the term as searched
    QDateTime start;
    QDateTime end;
    qint32 total = 0;
    RunOutcome outcome = RunOutcome::Normal;
};

// Date and time as fields 3 and 4 hold them: "yyyy/MM/dd H:mm:ss", the hour
// without a leading zero.
QString historyTimeText(const QDateTime &time);

// The history entry of a run: what it did, and the conditions it ran with
// for the hidden fields (TypeID, Key, GyoDai ... ChkGyo).
HistoryEntry historyEntryOf(const FinishedRun &run, const SearchConditions &conditions);

// The output settings of an entry (fields 14 to 21).
struct RestoredOutput
{
    ColumnSet columns;  // with the quoting option
    bool withTitle = false;
    bool faxOnly = false;
    bool mailOnly = false;
    DuplicateRule duplicateRule = DuplicateRule::None;
    bool allMinors = false; // 全て; 業種を指定する otherwise

    bool operator==(const RestoredOutput &) const = default;
};

// What an entry puts back into the window, in the order of the restore.
// Names are given as stored; the window passes over those its lists no
// longer hold.
struct RestoredConditions
{
    SearchMode mode = SearchMode::Industry;
    QString searchText;            // the keyword or the name
    std::optional<int> majorIndex; // entry of the major-category box, when field 9 is one
    QString middleName;
    QStringList minorNames;        // to tick; none when the entry searched all minors
    QString prefecture;
    QStringList cityNames;         // to tick
    // Missing when fields 14 and 15 do not hold twelve field numbers and
    // twelve switches: the restore stops there, with damage as its reason.
    std::optional<RestoredOutput> output;
    QString damage;
};

RestoredConditions restoredConditionsOf(const HistoryEntry &entry);

} // namespace narute
