/*
 * Runs the main window, which puts MainPanel above a run log, an error banner and the coverage,
 * help and close buttons, and connects each button and history-panel signal to its handler. The
 * constructor wires everything up, but it is Form_Load that prepares the data folder, loads the
 * master files and fills the lists. A new download goes through Cmd_DownLoad_Click,
 * checkConditions, prepareRun and a confirmation before startSession disables the panel and hands
 * the run to DownloadSession. onRunFinished enables the panel again and reloads the history.
 * Prompts and file choices go through replaceable prompter and chooser objects, and errors go to
 * ErrorRoutine, whose callback calls enterErrorState.
 */
#include "mainwindow.h"

#include "conditionsfilecontrol.h"
#include "coveragedialog.h"
#include "downloadsession.h"
#include "guicsvexporthost.h"
#include "guithreadexporthost.h"
#include "runendnotice.h"
#include "runendnoticeswitch.h"
#include "historypanel.h"
#include "historyrestore.h"
#include "listingscreenscontrol.h"
#include "journalcoverage.h"
#include "journaloffer.h"
#include "mainpanel.h"
#include "savefiledialog.h"
#include "sharedstoredialog.h"
#include "windowcaption.h"

#include "conditions/areaselector.h"
#include "conditions/columnpanel.h"
#include "conditions/conditionlineedit.h"
#include "conditions/industrypanel.h"
#include "conditions/runoptionspanel.h"
#include "conditions/searchmodepanel.h"
#include "conditions/teamoptionsrow.h"
#include "conditions/ticklist.h"
#include "harvest/conditioncheck.h"
#include "harvest/leftovertemporaries.h"
#include "harvest/runrecovery.h"
#include "output/csvexport.h"
#include "output/historyfile.h"
#include "refdata/masterload.h"
#include "settings/folders.h"
#include "settings/netinfodialog.h"
#include "store/sharedstoretexts.h"
#include "store/storeaddress.h"
#include "support/helpwindow.h"
#include "support/messageboxprompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
    , m_ownPrompter(std::make_unique<MessageBoxPrompter>(this))
    , m_errorBanner(new QLabel(this))
    , m_panel(new MainPanel(this))
    , m_log(new QPlainTextEdit(this))
    , m_help(new QPushButton(u"ヘルプ"_s, this))
    , m_close(new QPushButton(u"閉じる"_s, this))
    , m_coverage(new QPushButton(u"取得状況"_s, this))
{
    setObjectName(u"F01_RBX_APP_MAIN"_s);
    setWindowIcon(QIcon(u":/narute/narute.svg"_s));
    // The chooser and every helper below receive m_prompter, whose target can be switched by
    // setPrompter, rather than a concrete prompter.
    m_ownChooser = std::make_unique<SaveFileDialog>(m_prompter, this);
    m_prompter.setTarget(m_ownPrompter.get());
    // ErrorRoutine gets a callback that takes a snapshot of the window's state, including the
    // conditions and both download counters, whenever an error is reported, plus a callback that
    // puts the window into the error state.
    m_errorRoutine = std::make_unique<ErrorRoutine>(
        this,
        [this] {
            return ErrorWindowState{isPanelEnabled(), isVisible(), currentConditions(), m_downCntNormal,
                                    m_downCntHigh};
        },
        [this] { enterErrorState(); }, m_prompter);
    m_chooser = m_ownChooser.get();
    // The master folder is fixed at construction. m_dataPath and m_desktopPath stay empty until
    // Form_Load sets them.
    m_masterFolder = masterFolder();
    m_session = new DownloadSession(m_fetcher, m_prompter, this);
    m_screens = new ListingScreensControl(*m_panel->options(), *m_panel->savedStore(), m_prompter, this);
    m_screens->setFilesChooser([this](const QString &folder) { return askExclusionFiles(this, folder); });
    m_runEndNotice = new RunEndNoticeSwitch(*m_log, m_prompter, this);
    m_conditionsFiles = new ConditionsFileControl(*m_panel, *m_log, m_prompter, this);
    m_conditionsFiles->setChooser([this](bool saving, const QString &folder) {
        // When no folder is remembered, the desktop folder is used; it is only set once Form_Load
        // has run.
        return askConditionsFile(this, saving, folder.isEmpty() ? m_desktopPath : folder);
    });
    buildLayout();

    connect(m_panel->downloadButton(), &QPushButton::clicked, this, &MainWindow::Cmd_DownLoad_Click);
    connect(m_panel->resetButton(), &QPushButton::clicked, this, &MainWindow::cmd_Reset_Click);
    connect(m_panel->networkButton(), &QPushButton::clicked, this, &MainWindow::Cmd_Net_Click);
    connect(m_help, &QPushButton::clicked, this, &MainWindow::cmd_help_Click);
    connect(m_close, &QPushButton::clicked, this, &MainWindow::Cmd_Close_Click);
    connect(m_coverage, &QPushButton::clicked, this, &MainWindow::showRunCoverage);
    connect(m_panel->options(), &RunOptionsPanel::sharedStoreRequested, this, [this] {
        // The dialog deletes itself when closed, and open() shows it window-modal without blocking
        // this slot.
        auto *dialog = new SharedStoreDialog(m_dataPath, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The team's count follows the store chosen.
        connect(dialog, &QDialog::accepted, m_screens, &ListingScreensControl::refreshCount);
        connect(dialog, &QDialog::accepted, this, &MainWindow::showTeamOptionsAvailability);
        dialog->open();
    });
    connect(m_panel->history(), &HistoryPanel::coverageClicked, this, &MainWindow::showHistoryCoverage);
    connect(m_panel->history(), &HistoryPanel::entryClicked, this, &MainWindow::Lsv_Rireki_ItemClick);
    connect(m_panel->history(), &HistoryPanel::deleteClicked, this, &MainWindow::Cmd_Del_Rireki_Click);
    connect(m_panel->history(), &HistoryPanel::saveRecordsClicked, this, &MainWindow::saveHistoryRecords);
    connect(m_panel->history(), &HistoryPanel::continueRunClicked, this, &MainWindow::continueHistoryRun);
    // An entry's conditions are those the window holds once the entry is
    // restored, network values included, as a download would read them.
    connect(m_panel->history(), &HistoryPanel::saveConditionsClicked, this, [this](const QModelIndex &index) {
        // The entry is restored into the panel first, so the save reads the restored values
        // together with the current network settings.
        Lsv_Rireki_ItemClick(index);
        m_conditionsFiles->save(currentConditions());
    });
    connect(m_panel->history(), &HistoryPanel::loadConditionsClicked, m_conditionsFiles, &ConditionsFileControl::load);
    connect(m_session, &DownloadSession::logLine, this, &MainWindow::appendLog);
    connect(m_session, &DownloadSession::errorReported, this, &MainWindow::Err_Report);
    connect(m_session, &DownloadSession::finished, this, &MainWindow::onRunFinished);

    // The area and column panels report through the same routine, with no checkpoint and no
    // address.
    const auto report = [this](const QString &description, const QString &tag) {
        Err_Report(description, tag, QString(), QString());
    };
    m_panel->area()->setErrorReport(report);
    m_panel->columns()->setErrorReport(report);
}

// m_session is deleted by hand here, before the member destructors run. Left to Qt, it would be
// deleted with the other children only after members such as m_ownPrompter were already gone.
MainWindow::~MainWindow()
{
    // The run's thread must be gone before the parts it uses.
    delete m_session;
}

void MainWindow::buildLayout()
{
    m_errorBanner->setObjectName(u"lbl_ERR"_s);
    m_errorBanner->setStyleSheet(u"QLabel { color: rgb(192, 0, 0); font-weight: bold; }"_s);
    // The banner's two lines are always reserved, so the error state does
    // not make the window taller than the screen allows.
    QFont bannerFont = m_errorBanner->font();
    bannerFont.setBold(true);
    // Reserves two lines of the bold banner font.
    m_errorBanner->setMinimumHeight(QFontMetrics(bannerFont).lineSpacing() * 2);
    QSizePolicy bannerPolicy = m_errorBanner->sizePolicy();
    // Because its size is retained when hidden, the layout keeps the banner's space, so showing it
    // later does not move anything.
    bannerPolicy.setRetainSizeWhenHidden(true);
    m_errorBanner->setSizePolicy(bannerPolicy);
    m_errorBanner->hide();
    m_log->setObjectName(u"txt_out_main"_s);
    m_log->setReadOnly(true);
    // Two lines on a small screen, where the condition lists need the room
    // more; a larger window shows more of the log.
    m_log->setMinimumHeight(m_log->fontMetrics().lineSpacing() * 2 + 14);
    m_log->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_help->setObjectName(u"cmd_help"_s);
    m_close->setObjectName(u"Cmd_Close"_s);
    m_coverage->setObjectName(u"Cmd_Coverage"_s);
    // There is nothing to show until a run has ended.
    m_coverage->setEnabled(false);
    // The three buttons share a minimum width so they line up as equals.
    for (QPushButton *button : {m_coverage, m_help, m_close}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(110);
    }

    auto *logLabel = new QLabel(u"実行ログ"_s, this);
    logLabel->setBuddy(m_log);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_errorBanner);
    bottom->addStretch();
    bottom->addWidget(m_coverage);
    bottom->addWidget(m_help);
    bottom->addWidget(m_close);
    // Tab reaches it where it stands, before ヘルプ.
    setTabOrder(m_log, m_coverage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(4);
    // Of the height a larger window offers, the log takes a share.
    layout->addWidget(m_panel, 8);
    layout->addWidget(logLabel);
    layout->addWidget(m_log, 1);
    layout->addLayout(bottom);
}

void MainWindow::setPrompter(Prompter *prompter)
{
    // Passing null goes back to the window's own message-box prompter.
    m_prompter.setTarget(prompter ? prompter : m_ownPrompter.get());
}

void MainWindow::setFileChooser(FileChooser *chooser)
{
    // Passing null goes back to the window's own save dialog.
    m_chooser = chooser ? chooser : m_ownChooser.get();
}

void MainWindow::setPauseScale(double scale)
{
    m_session->setPauseScale(scale);
}

// The order matters here. The data path must be set before the history and stores are read. m_data
// must be loaded before the industry and area lists are filled from it. The history columns must
// be built before Rireki_Load fills them.
void MainWindow::Form_Load()
{
    m_dataPath = prepareDataFolder();
    setWindowTitle(windowCaption(QDate::currentDate().year()));
    // Both download counters start at zero each time the form loads; startSession increments them.
    m_downCntNormal = 0;
    m_downCntHigh = 0;
    m_errorBanner->clear();
    m_errorBanner->hide();
    m_desktopPath = narute::desktopFolder();

    AreaSelector *area = m_panel->area();
    SearchModePanel *search = m_panel->search();
    IndustryPanel *industry = search->industry();
    area->setAllCheckFlag(false);
    search->keywordBox()->clear();
    search->nameBox()->clear();
    search->selectMode(SearchMode::Industry);
    m_log->clear();
    m_panel->columns()->resetColumns();

    // Each master file that fails to load is reported with its checkpoint, and loading carries on.
    // The lists below are filled from whatever m_data ends up holding.
    for (const MasterLoadFailure &failure : loadMasterFiles(m_data, m_masterFolder))
        Err_Report(failure.description, kMasterLoadTag.toString(), failure.checkpoint, QString());

    industry->buildColumns();
    area->buildColumns();
    m_panel->history()->buildColumns();
    industry->fillMajorCategories(m_data);
    m_panel->options()->setDuplicateRule(DuplicateRule::None);
    industry->ListViewLoad_Gyo();
    area->ListViewLoad_Todo(m_data);
    Rireki_Load();
    industry->setAllMinors(true);
    // The network settings are loaded here; currentConditions and continueJournalRun read them
    // from m_network.
    m_network = NetworkSettings::load();
    m_screens->load(m_dataPath);
    m_runEndNotice->load(m_dataPath);
    showTeamOptionsAvailability();
}

void MainWindow::showTeamOptionsAvailability()
{
    // Team options are offered only while a shared store is remembered in the data folder.
    m_panel->options()->team()->setStoreAvailable(!rememberedSharedStore(m_dataPath).isEmpty());
}

void MainWindow::fitToScreen()
{
    const QSize frame(16, 40); // borders and title bar
    const QSize room = screen()->availableGeometry().size() - frame;
    // The size hint is capped to the screen's free area minus the frame, but never below the
    // minimum hint. For example, a 1200×900 hint on a 1366×728 free area gives room of 1350×688,
    // so the window becomes 1200×688.
    resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
}

// Sets the conditions back to their defaults without reloading master data. cmd_Reset_Click also
// reloads the history.
void MainWindow::Form_Reset()
{
    SearchModePanel *search = m_panel->search();
    IndustryPanel *industry = search->industry();
    search->selectMode(SearchMode::Industry);
    industry->selectMajor(0);
    // The guard covers a major category that has no middle categories.
    if (industry->middleList()->topLevelItemCount() > 0)
        industry->selectMiddle(industry->middleList()->topLevelItem(0));
    search->keywordBox()->clear();
    search->nameBox()->clear();
    m_panel->area()->selectFirstPrefecture();
    m_panel->columns()->resetColumns();
    m_log->clear();
    m_panel->options()->setDuplicateRule(DuplicateRule::None);
    m_panel->options()->resetSwitches();
    industry->setAllMinors(true);
}

void MainWindow::cmd_Reset_Click()
{
    Form_Reset();
    Rireki_Load();
}

void MainWindow::Rireki_Load()
{
    QString error;
    // A failed load is reported, but the journal runs are still shown.
    if (!m_panel->history()->Rireki_Load(m_dataPath, &error))
        Err_Report(error, kHistoryLoadErrorTag.toString(), QString(), QString());
    showJournalRuns();
}

void MainWindow::showJournalRuns()
{
    const JournalRuns runs = journalRunsOf(m_dataPath);
    m_panel->history()->setJournalRuns(runs.savable, runs.continuable);
    QSet<QDateTime> reportable = runs.kept;
    // The latest run is added even when its coverage is not kept on disk, because it is still held
    // in m_lastCoverage.
    if (m_lastRunStart.isValid())
        reportable.insert(m_lastRunStart);
    m_panel->history()->setCoverageRuns(reportable);
}

void MainWindow::Cmd_Del_Rireki_Click()
{
    if (!m_prompter.prompt(Prompt{kHistoryDeleteText.toString(), kHistoryDeleteTitle.toString(), PromptIcon::Question,
                                  PromptButtons::OkCancel}))
        return;
    // Records never saved go with their journals: asked once more.
    const UnsavedRecords unsaved = unsavedRecordsOf(m_dataPath);
    if (unsaved.runs > 0 && !m_prompter.prompt(unsavedDeletionPrompt(unsaved)))
        return;
    // If the deletion fails, it is reported and the journals and conditions are left as they are.
    const FileWriteResult deleted = deleteHistoryFile(m_dataPath);
    if (!deleted.ok) {
        Err_Report(deleted.reason, kHistoryDeleteErrorTag.toString(), QString(), QString());
        return;
    }
    // The journals belong to the history; a run another program is still
    // making keeps its own.
    removeIdleJournals(m_dataPath);
    // The form is reset after the history is gone, and the now-empty history is reloaded.
    Form_Reset();
    Rireki_Load();
}

void MainWindow::Lsv_Rireki_ItemClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Any text that restoreHistoryEntry returns is reported as an error.
    if (const std::optional<QString> damage =
            restoreHistoryEntry(*m_panel, *m_log, m_panel->history()->entryOf(index)))
        Err_Report(*damage, u"F01_RBX_APP_MAIN(Lsv_Rireki_ItemClick)"_s, QString(), QString());
}

void MainWindow::saveHistoryRecords(const QModelIndex &index)
{
    // Ignored while a run is going, as continueHistoryRun is.
    if (m_session->isRunning() || !index.isValid())
        return;
    QString reason;
    const auto journal =
        journalOfEntry(m_dataPath, m_panel->history()->entryOf(index).startTime, JournalPick::Savable, &reason);
    if (!journal) {
        m_prompter.prompt(Prompt{reason, u"データを保存"_s, PromptIcon::Exclamation, PromptButtons::Ok});
        // The history is refreshed so that the entry's buttons reflect the journals that actually
        // remain.
        showJournalRuns();
        return;
    }
    saveJournalRecords(*journal);
}

void MainWindow::continueHistoryRun(const QModelIndex &index)
{
    if (m_session->isRunning() || !index.isValid())
        return;
    QString reason;
    const auto journal =
        journalOfEntry(m_dataPath, m_panel->history()->entryOf(index).startTime, JournalPick::Continuable, &reason);
    // continuationOf is only tried once a journal is found; either failure leaves its reason for
    // the prompt.
    auto continuation = journal ? continuationOf(journal->path, &reason) : std::nullopt;
    if (!continuation) {
        m_prompter.prompt(Prompt{reason, u"続きをダウンロード"_s, PromptIcon::Exclamation, PromptButtons::Ok});
        showJournalRuns();
        return;
    }
    continueJournalRun(*journal, std::move(*continuation));
}

CoverageDialog *MainWindow::coverageDialog() const
{
    return m_coverageDialog;
}

void MainWindow::showRunCoverage()
{
    showCoverage(m_lastCoverage);
}

void MainWindow::showHistoryCoverage(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QDateTime start = runStartTime(m_panel->history()->entryOf(index).startTime);
    // The latest run's coverage comes from memory, and older runs are read from what the data
    // folder kept.
    if (start.isValid() && start == m_lastRunStart) {
        showCoverage(m_lastCoverage);
        return;
    }
    const std::optional<QList<AreaCoverage>> kept = keptRunCoverage(m_dataPath, start);
    if (!kept) {
        m_prompter.prompt(Prompt{u"この履歴の取得状況は残っていません。"_s, u"取得状況"_s, PromptIcon::Exclamation,
                                 PromptButtons::Ok});
        showJournalRuns();
        return;
    }
    showCoverage(*kept);
}

void MainWindow::showCoverage(const QList<AreaCoverage> &areas)
{
    // One report at a time: the one asked for last.
    if (m_coverageDialog)
        m_coverageDialog->close();
    // The dialog deletes itself when closed.
    m_coverageDialog = new CoverageDialog(areas, m_prompter, this);
    m_coverageDialog->setExportFolder(m_desktopPath);
    m_coverageDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_coverageDialog->show();
}

bool MainWindow::continueJournalRun(const JournalSummary &journal, RunContinuation continuation)
{
    // The run goes on with its own conditions, which were checked when it
    // began; only the start is confirmed, as for a new run. The network
    // settings are today's: a run that failed on the network may have been
    // set right since.
    SearchConditions conditions = journal.start.conditions;
    conditions.netMode = m_network.NET_Mode;
    conditions.useProxy = m_network.NET_ProxyFlg;
    conditions.proxy = m_network.NET_Proxy;
    // It reads from the service its journal names.
    std::optional<RunSetup> setup = prepareRun(conditions, continuation.journal.start.baseAddress);
    if (!setup || !m_prompter.prompt(confirmationPrompt(conditions.netMode)))
        return false;
    startSession(conditions, std::move(*setup), std::move(continuation));
    return true;
}

void MainWindow::offerRecovery()
{
    // Leftover temporary files are removed first, and each removal is written to the log.
    for (const QString &line : removeLeftoverTemporaryFiles(m_dataPath))
        appendLog(line);
    for (const JournalSummary &journal : recoverableJournals(m_dataPath)) {
        QString reason;
        std::optional<RunContinuation> continuation = continuationOf(journal.path, &reason);
        bool continueChosen = false;
        const Prompt question = recoveryPrompt(journal, continuation.has_value());
        // The continue action is offered only when a continuation could be read; otherwise the
        // prompt simply asks a yes-or-no question.
        const bool yes = continuation ? m_prompter.promptWithAction(
                                            question, PromptAction{kContinueRunCaption.toString(),
                                                                   [&continueChosen] { continueChosen = true; }})
                                      : m_prompter.prompt(question);
        // A continued run is the one thing going on; the other runs are
        // asked about at the next start.
        if (continueChosen && continueJournalRun(journal, std::move(*continuation)))
            return;
        // If continuing was chosen but did not start, nothing is saved and the next journal is
        // asked about.
        if (yes && !continueChosen)
            saveJournalRecords(journal);
    }
    showJournalRuns();
}

void MainWindow::saveJournalRecords(const JournalSummary &journal)
{
    // A damaged journal is warned about, but what it holds is still saved.
    if (!journal.whole())
        m_prompter.prompt(journalDamagePrompt(journal));
    // Saved like a run's file: the listings go into the store too, and into
    // the team's store when one is chosen.
    const RecoveryHost recovery{[this](const RunExport &exported, QString *writtenPath) {
                                    GuiCsvExportHost host(*m_chooser, m_prompter, m_dataPath);
                                    const ExportResult result = exportRun(exported, host);
                                    // The written path is filled in only when the file was
                                    // actually written.
                                    if (result == ExportResult::Written)
                                        *writtenPath = host.lastPath();
                                    return result;
                                },
                                [this](const QString &title, const QString &text) {
                                    m_prompter.prompt(
                                        Prompt{text, title, PromptIcon::Exclamation, PromptButtons::Ok});
                                }};
    saveRecoveredRecords(journal, m_dataPath, parseStoreAddress(rememberedSharedStore(m_dataPath)).address, recovery);
    showJournalRuns();
}

SearchConditions MainWindow::currentConditions() const
{
    // The panel's values, completed with the network settings the window holds.
    SearchConditions c = m_panel->conditions();
    c.netMode = m_network.NET_Mode;
    c.useProxy = m_network.NET_ProxyFlg;
    c.proxy = m_network.NET_Proxy;
    return c;
}

bool MainWindow::isPanelEnabled() const
{
    // Asks whether the panel itself has been disabled, regardless of whether the window as a whole
    // is enabled.
    return m_panel->isEnabledTo(this);
}

bool MainWindow::isDownloading() const
{
    return m_session->isRunning();
}

void MainWindow::Cmd_DownLoad_Click()
{
    if (m_session->isRunning())
        return;
    const SearchConditions conditions = currentConditions();
    if (const std::optional<ConditionError> refused = checkConditions(conditions)) {
        m_prompter.prompt(refused->prompt);
        // Moves focus to the control that the refusal names.
        focusRefused(int(refused->focus));
        return;
    }
    // No base address is passed here, unlike continueJournalRun, which passes the journal's own.
    std::optional<RunSetup> setup = prepareRun(conditions, QString());
    if (!setup || !m_prompter.prompt(confirmationPrompt(conditions.netMode)))
        return;
    startSession(conditions, std::move(*setup), std::nullopt);
}

std::optional<RunSetup> MainWindow::prepareRun(const SearchConditions &conditions, const QString &baseAddress)
{
    // The exclusion files are read before the start is confirmed: a file
    // changed or removed since it was chosen stops nothing that has begun.
    RunSetup setup = setUpRun(conditions, m_dataPath, baseAddress, m_makeTransport);
    if (!setup.exclusionRead.ok) {
        m_prompter.prompt(exclusionFailurePrompt(setup.exclusionRead));
        m_panel->options()->chooseExclusionButton()->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // The window's runs use the store chosen in "共有ストア…"; NARUTE_STORE
    // is narute-cli's alone.
    const QString shared = rememberedSharedStore(m_dataPath);
    // Conditions restored from a file may ask for claims where no store is
    // set: the run goes on without them, and says so.
    if (shared.isEmpty() && (conditions.claimDays > 0 || conditions.skipClaimed))
        m_prompter.prompt(Prompt{teamOptionsIgnoredText(), kSharedStoreTitle.toString(), PromptIcon::Information,
                                 PromptButtons::Ok});
    if (!shared.isEmpty()) {
        const StoreAddressParse parsed = parseStoreAddress(shared);
        // An unreadable store address stops the run before it is confirmed.
        if (!parsed.address) {
            m_prompter.prompt(
                Prompt{parsed.error, kSharedStoreTitle.toString(), PromptIcon::Critical, PromptButtons::Ok});
            return std::nullopt;
        }
        setup.environment.sharedStore = parsed.address;
    }
    return setup;
}

void MainWindow::startSession(const SearchConditions &conditions, RunSetup setup,
                              std::optional<RunContinuation> continuation)
{
    m_log->clear();
    // The panel stays disabled until onRunFinished.
    m_panel->setEnabled(false);
    // The run ends through Stop; leaving the program mid-run would lose it.
    m_close->setEnabled(false);
    // The counters are incremented before the run starts, whatever its outcome.
    if (conditions.highSpeed)
        ++m_downCntHigh;
    else
        ++m_downCntNormal;
    m_session->start(
        conditions, std::move(setup),
        [this](const RunExport &run, const GuiCall &onGui, QString *writtenPath) {
            // On the run's thread: the dialogs and the log go to the window's.
            GuiCsvExportHost dialogs(*m_chooser, m_prompter, m_dataPath);
            GuiThreadExportHost host(dialogs, onGui);
            const ExportResult result = exportRun(run, host);
            if (result == ExportResult::Written)
                *writtenPath = dialogs.lastPath();
            // The records stay in the run's journal; said once, after the run's one save dialog.
            if (result == ExportResult::Cancelled)
                onGui([this] {
                    appendLog(kSaveLaterLine.toString());
                    return true;
                });
            return result;
        },
        std::move(continuation));
}

void MainWindow::focusRefused(int focus)
{
    QWidget *target = nullptr;
    // An int that matches no case leaves target null, and focus stays where it is.
    switch (ConditionFocus(focus)) {
    case ConditionFocus::FirstColumnSwitch: target = m_panel->columns()->columnSwitch(0); break;
    case ConditionFocus::Keyword: target = m_panel->search()->keywordBox(); break;
    case ConditionFocus::CompanyName: target = m_panel->search()->nameBox(); break;
    case ConditionFocus::MinorList: target = m_panel->search()->industry()->minorList(); break;
    case ConditionFocus::CityList: target = m_panel->area()->choList(); break;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

ExportResult MainWindow::exportRun(const RunExport &run, CsvExportHost &host)
{
    const CsvExportRequest request{ExportContent{run.records, run.columns, run.withTitle, run.sheetTitle()},
                                   run.prefecture,
                                   run.searchValue, run.count, m_desktopPath, QDateTime::currentDateTime(),
                                   run.write};
    // The window offers the dialog again after a failed write, so it never
    // fails: the user saves or cancels.
    return Csv_File_OutPut(request, host) == CsvExportOutcome::Written ? ExportResult::Written
                                                                       : ExportResult::Cancelled;
}

void MainWindow::onRunFinished(const RunSummary &summary)
{
    // The coverage and start time are stored before Rireki_Load, so showJournalRuns already
    // includes this run among the runs it can report.
    m_lastCoverage = summary.coverage;
    m_lastRunStart = runStartTime(summary.history.startTime);
    m_coverage->setEnabled(true);
    m_panel->setEnabled(true);
    m_close->setEnabled(true);
    Rireki_Load();
    m_screens->refreshCount();
    if (m_runEndNotice->isOn())
        noticeRunEnd(this, runEndNoticeText(summary.history.result, summary.total));
}

void MainWindow::appendLog(const QString &line)
{
    // appendPlainText puts the line after a line break when the log is not
    // empty; the newest line stays in view.
    m_log->appendPlainText(line);
    // Moving the cursor and then the scroll bar keeps the new line visible even after the user has
    // scrolled up.
    m_log->moveCursor(QTextCursor::End);
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

void MainWindow::Cmd_Close_Click()
{
    if (!m_prompter.prompt(Prompt{u"終了してよろしいですか？"_s, u"終了確認"_s, PromptIcon::Question,
                                  PromptButtons::OkCancel}))
        return;
    // Set before close() so that closeEvent accepts the close. quitRequested follows once the
    // window is closed.
    m_closeConfirmed = true;
    close();
    Q_EMIT quitRequested();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Only 閉じる ends the program; the frame's close box, Alt+F4 and the
    // window manager are refused.
    if (m_closeConfirmed)
        event->accept();
    else
        event->ignore();
}

void MainWindow::Cmd_Net_Click()
{
    NetInfoDialog dialog(m_network, m_prompter, this);
    dialog.exec();
    // The next request uses what the dialog stored.
    m_network = dialog.settings();
}

void MainWindow::cmd_help_Click()
{
    HelpWindow::showHelp(m_prompter, this);
}

void MainWindow::setErrorDialogRunner(ErrorRoutine::DialogRunner runner)
{
    // Replaces the way ErrorRoutine shows its dialog.
    m_errorRoutine->setDialogRunner(std::move(runner));
}

void MainWindow::Err_Report(const QString &description, const QString &tag, const QString &checkpoint,
                            const QString &url)
{
    m_errorRoutine->Err_Report(description, tag, checkpoint, url);
}

void MainWindow::enterErrorState()
{
    // The banner is shown and the panel is disabled. Form_Load hides the banner again, and
    // onRunFinished enables the panel again.
    m_errorBanner->setText(ErrorRoutine::errorBannerText());
    m_errorBanner->show();
    m_panel->setEnabled(false);
}

} // namespace narute
