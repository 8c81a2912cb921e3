#pragma once

#include "base/runoutcome.h"
#include "base/searchconditions.h"
#include "journal/journalevents.h"
#include "output/exportformat.h"
#include "output/historyentry.h"

#include <QString>

#include <memory>

namespace narute {

class HarvestContext;
class RunJournal;
struct RunContinuation;
class PageFetcher;
class PageTransport;
class RunHost;

struct RunSummary
{
    RunOutcome outcome = RunOutcome::Normal;
    qint32 total = 0;
    HistoryEntry history;
    bool historyWritten = false;
};

// Where a download reads from and writes to.
struct RunEnvironment
{
    QString baseAddress;  // the Directory service, no trailing "/"
    QString dataFolder;   // where the history file and the run journals live
    QString outPath;      // the file the records go to; empty: asked at the end
    ExportFormat format = ExportFormat::Cp932;
};

// One download, from the confirmed conditions to the CSV export and the
// history entry: every category pass, every ticked municipality, the first
// page's verdict, the pages of the area, the run log and the progress. The
// conditions have been checked and confirmed before; run() may be called
// from a worker thread, requestStop() from any thread.
class DownloadRun
{
public:
    DownloadRun(SearchConditions conditions, RunEnvironment environment, PageFetcher &fetcher, RunHost &host);
    ~DownloadRun();

    // Makes run() continue a stopped, failed or interrupted run instead of
    // starting afresh: the areas read to their end are not read again, their
    // records and duplicate keys carry over, and the journal goes on.
    void continueFrom(RunContinuation continuation);

    // Runs the download with the transport of the conditions' mode.
    RunSummary run(std::unique_ptr<PageTransport> transport);

    // The Stop button: the run ends at its next check.
    void requestStop();

private:
    struct State;

    bool choosesMinors() const;
    // Both return false when the run is to end.
    bool runPass(State &state, int p);
    bool runArea(State &state, JournalPlace place, const ConditionRow &city, const QString &label,
                 QString searchWord, const QString &categoryId);
    bool openJournal(State &state);
    RunSummary finish(State &state);

    SearchConditions m_conditions;
    RunEnvironment m_environment;
    PageFetcher &m_fetcher;
    RunHost &m_host;
    std::unique_ptr<HarvestContext> m_context;
    std::unique_ptr<RunJournal> m_journal;
    std::unique_ptr<RunContinuation> m_continuation;
};

} // namespace narute
