#include "downloadrun.h"

#include "areacoveragecount.h"
#include "conditioncheck.h"
#include "firstpage.h"
#include "harvestcontext.h"
#include "journaledexport.h"
#include "journalingtransport.h"
#include "overcapsplit.h"
#include "pagefetcher.h"
#include "pagewalker.h"
#include "querybuilder.h"
#include "recordingpass.h"
#include "runcontinuation.h"
#include "remainingtimeestimator.h"
#include "runhost.h"
#include "runjournal.h"

#include "extract/delcomme.h"
#include "extract/fieldcleanup.h"
#include "journal/journalfolder.h"
#include "net/pagetransport.h"
#include "output/historycodec.h"
#include "output/historyfile.h"
#include "store/exclusionlist.h"
#include "store/savedlistingstore.h"
#include "store/sharedstore.h"
#include "store/sharedstorelink.h"
#include "store/sharedstoretexts.h"
#include "store/storetexts.h"

#include <span>

#include <QElapsedTimer>
#include <QFileInfo>

#include <optional>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr int kAreaWaitMs = 3000;
const QString kRunTag = u"F01_RBX_APP_MAIN(Cmd_DownLoad_Click)"_s;

// The term a keyword or name search sends, as the history keeps it.
QString searchedTerm(const SearchConditions &c)
{
    const QString &typed = c.mode == SearchMode::Keyword ? c.keyword : c.companyName;
    return expandCompanyForms(widenSearchWord(trimBlanks(typed)));
}

} // namespace

struct DownloadRun::State
{
    QDateTime start;
    QString prefecture;
    qint32 total = 0;
    int categories = 1;
    int cities = 0;
    int passesTaken = 0;
    int areaCounter = 0;
    QStringList categoryList;
    QStringList cityList;
    QString lastLabel;
    QString lastSearchWord; // widened; after the company-form expansion once the URL is built
    bool insidePass = false; // an area of the current pass was reached
    QElapsedTimer clock;
    qint64 areaWaitsMs = 0;
    std::optional<RemainingTimeEstimator> estimator;
    QList<AreaCoverage> coverage;
};

DownloadRun::DownloadRun(SearchConditions conditions, RunEnvironment environment, PageFetcher &fetcher,
                         RunHost &host)
    : m_conditions(std::move(conditions))
    , m_environment(std::move(environment))
    , m_fetcher(fetcher)
    , m_host(host)
    , m_context(std::make_unique<HarvestContext>(
          fetcher, host, m_conditions.netMode, m_environment.baseAddress,
          AcceptanceRules{m_conditions.faxOnly, m_conditions.mailOnly, m_conditions.duplicateRule,
                          m_conditions.dupNormalised}))
    , m_journal(std::make_unique<RunJournal>(*m_context, host))
{
}

DownloadRun::~DownloadRun() = default;

void DownloadRun::continueFrom(RunContinuation continuation)
{
    m_continuation = std::make_unique<RunContinuation>(std::move(continuation));
}

void DownloadRun::requestStop()
{
    m_context->downStop = true;
}

RunSummary DownloadRun::run(std::unique_ptr<PageTransport> transport)
{
    State state;
    state.start = QDateTime::currentDateTime();
    state.prefecture = trimBlanks(m_conditions.prefecture);
    state.categories = categoryCount(m_conditions);
    for (const ConditionRow &row : m_conditions.cities)
        state.cities += row.checked ? 1 : 0;
    // Without the skip the store is opened only once there is a file's
    // listings to record.
    if (m_conditions.skipSaved)
        openStore();
    openSharedStore();
    m_context->acceptance().setScreens(ListingScreens{
        m_conditions.skipSaved ? m_store.get() : nullptr, m_environment.exclusions.get(), sharedStore(),
        TeamScreening{m_conditions.skipSaved, m_conditions.claimDays, m_conditions.skipClaimed,
                      historyTimeText(state.start)}});

    m_host.setLabel(ProgressLabel::Info, u"準備中です。。。"_s);
    m_host.setLabel(ProgressLabel::Base, QString());
    m_host.setLabel(ProgressLabel::Step, QString());
    m_host.setLabel(ProgressLabel::Count, QString());
    m_host.setBar(ProgressBar::Pass, state.categories, 0);
    m_host.setBar(ProgressBar::Record, 100, 0);
    m_host.openProgress();
    m_host.setBusy(true);
    // A run that cannot keep a journal reads nothing and ends as an error.
    const bool journalOpen = openJournal(state);
    // Whatever was kept reaches the journal before the next request.
    auto journaling = std::make_unique<JournalingTransport>(std::move(transport), [this] { m_journal->flush(); });
    m_fetcher.beginRun(std::move(journaling), m_conditions.netMode, m_conditions.highSpeed,
                       m_environment.baseAddress, m_host);
    state.clock.start();
    // A continued run reads only the areas it did not finish before.
    const int areasLeft =
        state.categories * state.cities - (m_continuation ? int(m_continuation->journal.areas.size()) : 0);
    state.estimator.emplace(areasLeft, kAreaWaitMs,
                            [this](qint32 inetCount) { return m_fetcher.pacingBefore(inetCount); });
    m_fetcher.setServiceWaits(m_conditions.politeRetry, &m_context->downStop);
    m_fetcher.setAfterRequest([this] { publishStatistics(); });
    m_stats = RunStatistics{};
    m_stats.areasTotal = areasLeft;
    publishStatistics();
    m_host.setTimes(RunTimes{});

    // Stop and errors are noticed only at the area's own checks; the yields
    // between passes and rows just let a Stop request in.
    const int passCount = !journalOpen ? 0 : choosesMinors() ? int(m_conditions.minors.size()) : 1;
    for (int p = 0; p < passCount; ++p) {
        m_host.yieldPoint();
        if (!runPass(state, p))
            break;
    }
    return finish(state);
}

bool DownloadRun::openJournal(State &state)
{
    if (!m_continuation)
        return m_journal->start(journalFolderOf(m_environment.dataFolder),
                                JournalStart{historyTimeText(state.start), m_conditions, m_environment.outPath,
                                             exportFormatName(m_environment.format), m_environment.baseAddress});
    m_context->acceptance().restoreKeys(std::move(m_continuation->keys));
    return m_journal->resume(m_continuation->journal.path,
                             JournalResume{historyTimeText(state.start), m_environment.baseAddress});
}

bool DownloadRun::choosesMinors() const
{
    return m_conditions.mode == SearchMode::Industry && !m_conditions.allMinors;
}

QString DownloadRun::passCategory(int pass) const
{
    return choosesMinors() ? trimBlanks(m_conditions.minors[pass].name) : QString();
}

bool DownloadRun::runPass(State &state, int p)
{
    const bool chosenMinors = choosesMinors();
    if (chosenMinors && !m_conditions.minors[p].checked)
        return true;
    ++state.passesTaken;
    m_host.setBar(ProgressBar::Pass, state.categories, state.passesTaken);
    m_host.setBar(ProgressBar::Area, state.cities, 0);
    state.areaCounter = 0;

    const QString label = searchModeLabel(m_conditions.mode);
    QString word;
    QString categoryId;
    switch (m_conditions.mode) {
    case SearchMode::Industry:
        word = chosenMinors ? m_conditions.minors[p].name : m_conditions.middleName;
        categoryId = trimBlanks(chosenMinors ? m_conditions.minors[p].value : m_conditions.middleId);
        break;
    case SearchMode::Keyword: word = m_conditions.keyword; break;
    case SearchMode::CompanyName: word = m_conditions.companyName; break;
    }

    for (int a = 0; a < m_conditions.cities.size(); ++a) {
        const ConditionRow &city = m_conditions.cities[a];
        m_host.yieldPoint();
        if (city.checked && !runArea(state, JournalPlace{p, a}, city, label, trimBlanks(word), categoryId))
            return false;
    }
    if (m_conditions.mode == SearchMode::Industry || state.categoryList.isEmpty())
        state.categoryList << state.lastSearchWord;
    state.insidePass = false;
    return true;
}

// One area of one pass: what it is called and how it is asked for.
struct DownloadRun::Area
{
    JournalPlace place;
    QString cityName;
    QString areaValue;
    QString areaLabel;   // the prefecture and the city
    QString label;       // the search mode's label
    QString categoryId;
    QString category;    // for the coverage record
    QString shownWord;   // widened, as the progress shows it
    QString searchWord;  // after the company-form expansion once the URL is built
    QString progressText;
};

// What the area's first page said.
struct DownloadRun::AreaStart
{
    QString url;
    QString text; // as fetched
    FirstPageVerdict verdict;
};

// What the paging of the area, or of its parts, read.
struct DownloadRun::AreaReading
{
    qint32 total = 0;
    AreaPaging paging;
    std::optional<SplitReading> split;
    qint32 parts = 0;
    QString logLine;
};

bool DownloadRun::runArea(State &state, JournalPlace place, const ConditionRow &city, const QString &label,
                          const QString &searchWord, const QString &categoryId)
{
    Area area = enterArea(state, place, city, label, searchWord, categoryId);
    // An area a continued run read to its end before counts as read again.
    if (const JournalArea *done = m_continuation ? m_continuation->finishedArea(place) : nullptr) {
        replayArea(state, area, *done);
        return true;
    }
    m_journal->enterArea(place);
    m_stats.area = area.areaLabel;
    showAreaProgress(state, area);
    if (m_context->stopped())
        return false;
    const std::optional<AreaStart> start = classifyArea(state, area);
    if (!start)
        return false;
    const LeftOutCounts before = m_context->acceptance().leftOut();
    const AreaReading reading = readArea(state, area, *start, before);
    return closeArea(state, area, *start, reading, before);
}

DownloadRun::Area DownloadRun::enterArea(State &state, JournalPlace place, const ConditionRow &city,
                                         const QString &label, const QString &searchWord, const QString &categoryId)
{
    Area area;
    area.place = place;
    area.cityName = trimBlanks(city.name);
    area.areaValue = trimBlanks(city.value);
    area.areaLabel = state.prefecture + area.cityName;
    area.label = label;
    area.categoryId = categoryId;
    area.category = passCategory(place.pass);
    area.shownWord = widenSearchWord(searchWord);
    area.searchWord = area.shownWord;
    area.progressText = u"【"_s + label + u"】:"_s + area.shownWord + u" 【地域】:"_s + area.areaLabel;
    ++state.areaCounter;
    // A stop noticed below still records this area and word in the history.
    state.lastSearchWord = area.searchWord;
    state.insidePass = true;
    state.cityList << area.cityName;
    state.lastLabel = label;
    return area;
}

void DownloadRun::replayArea(State &state, const Area &area, const JournalArea &done)
{
    state.lastSearchWord = expandCompanyForms(area.searchWord);
    state.total += done.total;
    m_host.appendLog(done.logLine);
    // An area of an older journal: only what it kept is known.
    AreaCoverage earlier;
    earlier.city = area.cityName;
    earlier.category = area.category;
    earlier.kept = done.total;
    state.coverage << done.coverage.value_or(earlier);
}

void DownloadRun::showAreaProgress(const State &state, const Area &area)
{
    m_host.setLabel(ProgressLabel::Info, area.progressText);
    m_host.setLabel(ProgressLabel::Base, QString::number(state.passesTaken) + u"/"_s + QString::number(state.categories));
    m_host.setLabel(ProgressLabel::Step, QString::number(state.areaCounter) + u"/"_s + QString::number(state.cities));
    m_host.setLabel(ProgressLabel::Count, QString());
    m_host.setBar(ProgressBar::Area, state.cities, state.areaCounter);
    m_host.setBar(ProgressBar::Record, 100, 0);
}

std::optional<DownloadRun::AreaStart> DownloadRun::classifyArea(State &state, Area &area)
{
    HarvestContext &context = *m_context;
    area.searchWord = expandCompanyForms(area.searchWord);
    state.lastSearchWord = area.searchWord;
    AreaStart start;
    start.url = m_conditions.mode == SearchMode::Industry
        ? industryQueryUrl(m_environment.baseAddress, area.areaValue, area.categoryId)
        : keywordQueryUrl(m_environment.baseAddress, area.areaValue, area.searchWord);

    const PageFetcher::Page first = m_fetcher.Get_HtmlData(start.url);
    if (first.text.isEmpty() && !first.stopped) {
        // Once per failed fetch: the fetcher may have told the user already.
        if (!first.failureShown)
            m_host.prompt(Prompt{connectionErrorText(m_fetcher.ConnCount()), connectionErrorTitle(),
                                 PromptIcon::Critical, PromptButtons::Ok});
        context.downError = true;
    }
    if (context.stopped() || context.failed()) {
        state.coverage << teamCoverage(areaCoverageOf(
            AreaFacts{area.cityName, area.category, nullptr, {}, {}, 0, context.failed(), context.stopped()}));
        return std::nullopt;
    }
    start.text = first.text;
    start.verdict = classifyFirstPage(DelComme(first.text.trimmed()), area.searchWord, m_environment.baseAddress);
    if (!start.verdict.countError.isEmpty()) {
        // The report names the stage reached: 7, the first page classified.
        m_host.Err_Report(start.verdict.countError, kRunTag, u"7"_s, QString());
        context.downError = true;
        state.coverage << teamCoverage(areaCoverageOf(
            AreaFacts{area.cityName, area.category, &start.verdict, {}, {}, 0, true, context.stopped()}));
        return std::nullopt;
    }
    return start;
}

DownloadRun::AreaReading DownloadRun::readArea(const State &state, const Area &area, const AreaStart &start,
                                              const LeftOutCounts &before)
{
    HarvestContext &context = *m_context;
    const FirstPageVerdict &verdict = start.verdict;
    const QString logHead = area.label + u":"_s + area.searchWord + u"、地域:"_s + area.areaLabel;
    AreaReading reading;
    const QueryValues query{state.prefecture, area.cityName,
                            m_conditions.mode == SearchMode::Industry ? area.shownWord : QString()};
    // The records go to the journal only, and the export reads them back:
    // a long run's memory does not grow with what it collects.
    const RecordSink keep = [this](RecData &&record) {
        m_journal->keep(record);
        ++m_stats.kept;
    };
    const QList<SplitPart> parts = splitPartsOf(m_conditions, verdict, m_environment.baseAddress, area.areaValue);
    reading.parts = qint32(parts.size());
    if (!parts.isEmpty()) {
        reading.split = readSplitArea(context, parts,
                                      SplitRequest{query, area.searchWord, area.cityName, m_conditions.fetchOnce,
                                                   kAreaWaitMs * m_fetcher.pauseFactor(), area.progressText},
                                      keep);
        reading.total = reading.split->total;
        reading.paging = reading.split->paging;
        reading.logLine = logHead + u"、件数:"_s + QString::number(reading.total) + u"件"_s + leftOutText(before)
            + u"、【終了】"_s + splitLogText(*reading.split, reading.parts);
    } else if (!verdict.hasData) {
        context.resetRecordBar(100);
        reading.logLine = logHead + u"、【"_s + verdict.status + u"】"_s;
    } else {
        context.resetRecordBar(verdict.total);
        const QString queryUrl = verdict.replacementUrl.isEmpty() ? start.url : verdict.replacementUrl;
        // The classified page is the paging's first page when the paging
        // starts from the same request.
        std::optional<FetchedPage> firstPage;
        if (m_conditions.fetchOnce)
            firstPage = FetchedPage{start.url, start.text};
        reading.total = Get_CompData(context, queryUrl, query, keep, &reading.paging, std::move(firstPage));
        reading.logLine = logHead + u"、件数:"_s + QString::number(reading.total) + u"件"_s + leftOutText(before)
            + u"、【終了】"_s;
    }
    return reading;
}

bool DownloadRun::closeArea(State &state, const Area &area, const AreaStart &start, const AreaReading &reading,
                            const LeftOutCounts &before)
{
    HarvestContext &context = *m_context;
    m_host.appendLog(reading.logLine);
    state.total += reading.total;
    ++m_stats.areasDone;
    publishStatistics();

    const qint64 elapsed = state.clock.elapsed();
    state.estimator->areaRead(elapsed, m_fetcher.ConnCount(), m_fetcher.pausedMs() + state.areaWaitsMs,
                              m_fetcher.InetCount());
    m_host.setTimes(RunTimes{elapsed, state.estimator->remainingMs()});

    AreaCoverage coverage = areaCoverageOf(AreaFacts{area.cityName, area.category, &start.verdict, reading.paging,
                                                     leftOutSince(before, context.acceptance().leftOut()),
                                                     reading.total, context.failed(), context.stopped()});
    if (reading.split)
        coverage = splitAreaCoverage(coverage, *reading.split, reading.parts);
    coverage = teamCoverage(coverage);
    state.coverage << coverage;
    if (context.stopped() || context.failed())
        return false;
    // An area cut short by a page that could not be read is read again by a
    // continuation.
    m_journal->areaDone(JournalArea{area.place, area.cityName, area.label, area.searchWord, reading.logLine,
                                    reading.total, reading.paging.whole, coverage});
    if (context.failed())
        return false;
    // A Stop pressed during the wait is noticed at the next area's check.
    // The wait is longer once the service asked the run to wait.
    const int areaWaitMs = kAreaWaitMs * m_fetcher.pauseFactor();
    m_host.pause(areaWaitMs);
    state.areaWaitsMs += areaWaitMs;
    return true;
}

RunSummary DownloadRun::finish(State &state)
{
    HarvestContext &context = *m_context;
    m_host.setBusy(false);
    // The dialog closes before the outcome is read, so a Stop confirmed
    // while it was still open counts.
    m_host.closeProgress();
    RunSummary summary;
    summary.outcome = context.stopped() ? RunOutcome::Stopped
                    : context.failed()  ? RunOutcome::Failed
                                        : RunOutcome::Normal;
    summary.total = state.total;
    summary.coverage = state.coverage;
    m_fetcher.endRun();

    // A run that ended inside a pass lists the category it was reading; a
    // finished one does not repeat its last category.
    if (state.categoryList.isEmpty())
        state.categoryList << state.lastSearchWord;
    else if (m_conditions.mode == SearchMode::Industry && state.insidePass)
        state.categoryList << state.lastSearchWord;

    m_journal->runEnded(summary.outcome, state.total);
    summary.inJournal = m_journal->holding(state.total);
    const bool finishedRun = summary.outcome == RunOutcome::Normal;
    // A journal with lines that could not be read stays for a look at what
    // it held, even once its run is finished.
    const bool journalWhole = !m_continuation || m_continuation->journal.whole();
    if (state.total > 0) {
        // Told before the save: the file may hold listings the team saved.
        if (sharedStore() && sharedStore()->lookUpFailure())
            m_host.prompt(Prompt{sharedStoreLookUpFailureText(*sharedStore()->lookUpFailure()),
                                 kSharedStoreTitle.toString(), PromptIcon::Exclamation, PromptButtons::Ok});
        m_journal->flush();
        // The export's reading of the journal also records the listings in
        // the store and gathers the team's keys, kept once the file is
        // written.
        RecordingPass pass(m_journal->records(), [this] { return storeForExport(); }, historyTimeText(state.start),
                           m_sharedLink != nullptr);
        const RunExport exported{pass.records(),
                                 m_conditions.columns,
                                 m_conditions.withTitle,
                                 state.prefecture,
                                 conditionText(m_conditions),
                                 state.total,
                                 journaledWriter(m_continuation ? m_continuation->journal : JournalSummary{},
                                                 [this](const JournalEvent &event) { m_journal->markExport(event); })};
        bool saved = false;
        if (!finishedRun) {
            const Prompt partial{u"ダウンロード処理を中断しました。\r\n途中までのデータをＣＳＶファイルで出力しますか？"_s,
                                 u"ダウンロード中断"_s, PromptIcon::None, PromptButtons::YesNo};
            if (m_host.prompt(partial))
                saved = m_host.exportCsv(exported) == ExportResult::Written;
        } else {
            const ExportResult result = m_host.exportCsv(exported);
            saved = result == ExportResult::Written;
            // Records that could not be saved where asked make no normal end.
            if (result == ExportResult::Failed)
                summary.outcome = RunOutcome::Failed;
        }
        if (saved) {
            recordSaved(pass);
            recordShared(pass);
        } else {
            pass.abandon();
        }
        // Claims on listings no file holds would keep them from the team.
        if (!saved && sharedStore() && m_conditions.claimDays > 0)
            sharedStore()->releaseClaims(historyTimeText(state.start));
        // A finished run's saved records need their journal no more; an
        // unfinished run's journal stays so the run can be continued.
        if (saved && finishedRun && journalWhole)
            m_journal->remove();
        else if (saved)
            m_journal->markSaved();
    } else {
        if (sharedStore() && m_conditions.claimDays > 0)
            sharedStore()->releaseClaims(historyTimeText(state.start));
        if (finishedRun && journalWhole)
            m_journal->remove();
        m_host.prompt(Prompt{u"検索件数は０件でした。"_s, u"ダウンロード件数０件"_s, PromptIcon::Information,
                             PromptButtons::Ok});
    }

    const FinishedRun finished{state.lastLabel, state.categoryList, state.cityList, state.prefecture,
                               searchedTerm(m_conditions), state.start, QDateTime::currentDateTime(),
                               state.total, summary.outcome};
    summary.history = historyEntryOf(finished, m_conditions);
    const FileWriteResult written =
        Rireki_File_OutPut(m_environment.dataFolder, summary.history.toLine());
    summary.historyWritten = written.ok;
    // The report names the stage reached: 9, the history entry.
    if (!written.ok)
        m_host.Err_Report(written.reason, kHistoryWriteErrorTag.toString(), u"9"_s, QString());
    m_host.historyChanged();
    // The store's connection belongs to the thread the run ran on; the run
    // object may be destroyed on another.
    m_store.reset();
    m_sharedLink.reset();
    return summary;
}

SavedListingStore *DownloadRun::quietStore()
{
    if (m_storeTried || m_environment.dataFolder.isEmpty())
        return m_store.get();
    m_storeTried = true;
    auto store = std::make_unique<SavedListingStore>();
    m_storeOpening = store->open(m_environment.dataFolder);
    // Only a run that leaves saved listings out needs the keys: read here,
    // on the run's own thread, never while the window opens.
    if (m_storeOpening.ok && m_conditions.skipSaved)
        m_storeOpening = store->loadKeys();
    if (m_storeOpening.ok)
        m_store = std::move(store);
    return m_store.get();
}

SavedListingStore *DownloadRun::storeForExport()
{
    // A file that cannot be written must not leave a new store behind: the
    // first listings ever saved go in once their file is written.
    if (!m_store && (m_environment.dataFolder.isEmpty() || !SavedListingStore::existsIn(m_environment.dataFolder)))
        return nullptr;
    return quietStore();
}

void DownloadRun::openStore()
{
    if (quietStore() || !m_storeTried || m_storeTold)
        return;
    m_storeTold = true;
    m_host.prompt(Prompt{storeOpenFailureText(m_storeOpening), kStoreFailureTitle.toString(), PromptIcon::Exclamation,
                         PromptButtons::Ok});
}

// Once the file is written: what it holds is saved, under the run's start
// time as its history entry has it.
void DownloadRun::recordSaved(RecordingPass &pass)
{
    openStore();
    if (!m_store)
        return;
    const FileWriteResult recorded = pass.commit(*m_store);
    if (!recorded.ok)
        m_host.prompt(Prompt{storeRecordFailureText(recorded), kStoreFailureTitle.toString(), PromptIcon::Exclamation,
                             PromptButtons::Ok});
}

void DownloadRun::publishStatistics()
{
    m_stats.fetches = m_fetcher.counts();
    const LeftOutCounts &out = m_context->acceptance().leftOut();
    m_stats.listingsRead =
        m_stats.kept + out.saved + out.excluded + out.filtered + out.duplicates + out.claimed + out.teamExcluded;
    m_host.setStatistics(m_stats);
}

// On the run's own thread, which the connection belongs to. A store that
// cannot be reached is told, and the run goes on without it: what it saves
// waits in the outbox for a run that reaches the server.
void DownloadRun::openSharedStore()
{
    if (!m_environment.sharedStore)
        return;
    m_sharedLink = std::make_unique<SharedStoreLink>(*m_environment.sharedStore, m_environment.dataFolder,
                                                     [this](const QString &text) {
                                                         m_host.prompt(Prompt{text, kSharedStoreTitle.toString(),
                                                                              PromptIcon::Exclamation,
                                                                              PromptButtons::Ok});
                                                     });
    m_sharedLink->open();
}

SharedStore *DownloadRun::sharedStore() const
{
    return m_sharedLink ? m_sharedLink->store() : nullptr;
}

void DownloadRun::recordShared(RecordingPass &pass)
{
    if (!m_sharedLink)
        return;
    // The window's file is the one its save dialog chose.
    const QString written = m_host.exportedPath().isEmpty() ? m_environment.outPath : m_host.exportedPath();
    pass.recordIn(*m_sharedLink, QFileInfo(written).fileName());
}

QString DownloadRun::leftOutText(const LeftOutCounts &before) const
{
    const LeftOutCounts &now = m_context->acceptance().leftOut();
    QString text;
    if (m_conditions.skipSaved || now.saved != before.saved)
        text += u"、保存済みのため除外:"_s + QString::number(now.saved - before.saved) + u"件"_s;
    if (m_environment.exclusions || now.excluded != before.excluded)
        text += u"、除外リスト該当:"_s + QString::number(now.excluded - before.excluded) + u"件"_s;
    // The team's entries apply to every run with the store; said only where
    // they kept something out, so the lines of a team without entries stay
    // as they were.
    if (now.teamExcluded != before.teamExcluded)
        text += u"、チームの除外リスト該当:"_s + QString::number(now.teamExcluded - before.teamExcluded) + u"件"_s;
    if ((sharedStore() && m_conditions.skipClaimed) || now.claimed != before.claimed)
        text += u"、担当中のため除外:"_s + QString::number(now.claimed - before.claimed) + u"件"_s;
    return text;
}

AreaCoverage DownloadRun::teamCoverage(AreaCoverage coverage) const
{
    coverage.team = sharedStore() != nullptr;
    return coverage;
}

} // namespace narute
