#pragma once

#include "duplicatekeys.h"
#include "listingrecord.h"

#include "base/duplicaterule.h"

#include <QString>

#include <atomic>
#include <functional>

namespace narute {

// Which group walker a parser hands a group listing to: layout A group pages
// are read with the layout A parser, the others with the layout C parser.
enum class GroupWalk { LayoutA, LayoutC };

// Turns the current record into one CSV line (with its CR LF), or an empty
// text when no column is chosen.
using RowFormatter = std::function<QString(const RecData &)>;

// Everything a parser reads or writes beyond the page: the user's filters,
// the run's shared state and the hooks of the engine that owns the run. The
// defaults of the hooks do nothing, so a test can override just what it
// looks at.
class RunContext
{
public:
    virtual ~RunContext() = default;

    // The user's choices for this run.
    bool faxOnly = false;        // Faxがある場合のみ出力
    bool mailOnly = false;       // メールがある場合のみ出力
    DuplicateRule duplicateRule = DuplicateRule::None;
    bool industrySearch = false; // the search word is an industry name
    QString baseAddress;         // scheme and host of the Directory service, no trailing "/"
    RowFormatter formatRow;

    // State shared by every page of the run.
    RecData record;
    DuplicateKeys duplicateKeys;
    std::atomic<bool> downStop{false};
    std::atomic<bool> downError{false};

    bool stopped() const { return downStop.load(); }
    bool failed() const { return downError.load(); }

    // Called once per entry block so a stop request can land.
    virtual void yieldPoint() {}
    // The record counter reached `counter`; updates the record progress.
    virtual void recordProgress(int counter) { (void)counter; }
    // Fetches and parses every page of a group listing; advances counter by
    // the group's records less one and returns their CSV lines.
    virtual QString walkGroup(GroupWalk walk, const QString &url, int &counter,
                              const QString &prefecture, const QString &city,
                              const QString &searchWord)
    {
        (void)walk, (void)url, (void)counter, (void)prefecture, (void)city, (void)searchWord;
        return {};
    }
    // The common error routine.
    virtual void Err_Report(const QString &description, const QString &tag,
                            const QString &checkpoint, const QString &url)
    {
        (void)description, (void)tag, (void)checkpoint, (void)url;
    }
};

} // namespace narute
