#pragma once

#include "listingacceptance.h"
#include "runstatistics.h"

#include "base/areacoverage.h"
#include "base/runoutcome.h"
#include "base/searchconditions.h"
#include "journal/journalevents.h"
#include "output/exportformat.h"
#include "output/historyentry.h"
#include "io/filewriteresult.h"
#include "store/storeaddress.h"

#include <QString>

#include <memory>
#include <optional>

namespace narute {

class ExclusionList;
class HarvestContext;
class RunJournal;
struct RunContinuation;
class PageFetcher;
class PageTransport;
class RecordingPass;
class RunHost;
class SavedListingStore;
class SharedStore;
class SharedStoreLink;
struct RunExport;

struct RunSummary
{
    RunOutcome outcome = RunOutcome::Normal;
    qint32 total = 0;
    HistoryEntry history;
    bool historyWritten = false;
    // The records the run's journal holds for a later save: all of them
    // unless the journal failed during the run.
    qint32 inJournal = 0;
    // What each area of each pass read, in run order, the areas of an
    // earlier part of a continued run included.
    QList<AreaCoverage> coverage;
};

// Where a download reads from and writes to.
struct RunEnvironment
{
    QString baseAddress;  // the Directory service, no trailing "/"
    QString dataFolder;   // where the history file, the run journals and the store of saved listings live
    QString outPath;      // the file the records go to; empty: asked at the end
    ExportFormat format = ExportFormat::Cp932;
    // The customer files of the conditions, read before the run; null when
    // there are none.
    std::shared_ptr<const ExclusionList> exclusions;
    // The team's shared store, when one is set: its exclusion entries
    // apply, --skip-saved asks it too, the run's claims go there, and a
    // written file's listings are recorded there as well.
    std::optional<StoreAddress> sharedStore;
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
    // The category of a pass for the coverage record: empty unless minors
    // are chosen.
    QString passCategory(int pass) const;
    // Both return false when the run is to end.
    bool runPass(State &state, int p);
    bool runArea(State &state, JournalPlace place, const ConditionRow &city, const QString &label,
                 const QString &searchWord, const QString &categoryId);

    // The steps of one area, in run order.
    struct Area;
    struct AreaStart;
    struct AreaReading;
    // The area's names and words, and the run's note of where it is.
    Area enterArea(State &state, JournalPlace place, const ConditionRow &city, const QString &label,
                   const QString &searchWord, const QString &categoryId);
    // An area a continued run read to its end before: its log line and
    // counts as they were, without reading it again.
    void replayArea(State &state, const Area &area, const JournalArea &done);
    void showAreaProgress(const State &state, const Area &area);
    // Fetches and classifies the first page; nothing when the run is to end.
    std::optional<AreaStart> classifyArea(State &state, Area &area);
    // The pages of the area, or of its parts when it is split over the cap.
    AreaReading readArea(const State &state, const Area &area, const AreaStart &start, const LeftOutCounts &before);
    // The area's log line, counts, times and coverage, its end in the
    // journal and the wait before the next; false when the run is to end.
    bool closeArea(State &state, const Area &area, const AreaStart &start, const AreaReading &reading,
                   const LeftOutCounts &before);
    bool openJournal(State &state);
    RunSummary finish(State &state);
    // Opens the store of saved listings in the data folder, once; a store
    // that cannot be opened is reported, once, and the run goes on without it.
    void openStore();
    // The same without the report.
    SavedListingStore *quietStore();
    // The store the export's reading records in: one that is there already.
    SavedListingStore *storeForExport();
    void recordSaved(RecordingPass &pass);
    void openSharedStore();
    // The team's store when it is open, else null.
    SharedStore *sharedStore() const;
    void recordShared(RecordingPass &pass);
    // The log line's counts of what the screens kept out of one area.
    QString leftOutText(const LeftOutCounts &before) const;
    // The area's record says whether the team's store screened it.
    AreaCoverage teamCoverage(AreaCoverage coverage) const;
    // Hands the run's counts as of now to the host.
    void publishStatistics();

    SearchConditions m_conditions;
    RunEnvironment m_environment;
    PageFetcher &m_fetcher;
    RunHost &m_host;
    std::unique_ptr<HarvestContext> m_context;
    std::unique_ptr<RunJournal> m_journal;
    std::unique_ptr<RunContinuation> m_continuation;
    std::unique_ptr<SavedListingStore> m_store; // open, or null
    bool m_storeTried = false;
    RunStatistics m_stats; // its request counts are the fetcher's
    FileWriteResult m_storeOpening; // why the store could not be opened
    bool m_storeTold = false;   // and the user was told
    // Set when the run has a shared store, open or not.
    std::unique_ptr<SharedStoreLink> m_sharedLink;
};

} // namespace narute
