#pragma once

#include "prompterslot.h"

#include "base/searchconditions.h"
#include "harvest/pagefetcher.h"
#include "harvest/runcontinuation.h"
#include "harvest/runhost.h"
#include "harvest/runsetup.h"
#include "refdata/referencedata.h"
#include "settings/networksettings.h"
#include "support/errorroutine.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QModelIndex;

namespace narute {

class ConditionsFileControl;
class CoverageDialog;
class CsvExportHost;
class DownloadSession;
class FileChooser;
class ListingScreensControl;
class RunEndNoticeSwitch;
class MainPanel;
class Prompter;

// F01_RBX_APP_MAIN, the program's window: the conditions panel Pic1, the run
// log, the error banner and the buttons that end the program, ask for help,
// open the network settings and show the last run's coverage. It starts a download on a worker thread
// and closes only through 閉じる.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Before Form_Load: where the master files are (default: masterFolder()),
    // who shows message boxes and the save dialog (default: the real ones),
    // and how long pauses last (1 = as the run asks).
    void setMasterFolder(const QString &folder) { m_masterFolder = folder; }
    void setPrompter(Prompter *prompter);
    void setFileChooser(FileChooser *chooser);
    void setPauseScale(double scale);
    // What makes the download's transports (default: makePageTransport).
    void setTransportMaker(TransportMaker maker) { m_makeTransport = std::move(maker); }
    // How the error report dialog is run (tests answer it without a modal
    // loop); the default runs it modally.
    void setErrorDialogRunner(ErrorRoutine::DialogRunner runner);

    // The start-up, once, before the window is shown.
    void Form_Load();
    // Before the window is first shown: the size its layout asks for, within
    // the free area of its screen less room for the title bar.
    void fitToScreen();
    void Form_Reset();

    // The conditions a download would read now, network values included.
    SearchConditions currentConditions() const;
    qint32 DownCnt_Nomal() const { return m_downCntNormal; }
    qint32 DownCnt_High() const { return m_downCntHigh; }
    // Pic1: off while a download runs and after an error.
    bool isPanelEnabled() const;
    bool isDownloading() const;

    const NetworkSettings &networkSettings() const { return m_network; }
    void setNetworkSettings(const NetworkSettings &settings) { m_network = settings; }
    const QString &dataFolder() const { return m_dataPath; }
    // The folder the save dialog opens when none is remembered.
    const QString &desktopPath() const { return m_desktopPath; }

    MainPanel *panel() const { return m_panel; }
    DownloadSession *session() const { return m_session; }
    // The store's size and emptying, the exclusion files.
    ListingScreensControl *listingScreens() const { return m_screens; }
    // 条件を保存… and 条件を読み込み… of the history list's menu.
    ConditionsFileControl *conditionsFiles() const { return m_conditionsFiles; }
    // The switch of the notice at a run's end, in the run log's menu.
    RunEndNoticeSwitch *runEndNotice() const { return m_runEndNotice; }
    Prompter &prompter() { return m_prompter; }
    // The coverage report last opened, while it is open.
    CoverageDialog *coverageDialog() const;

public Q_SLOTS:
    void Cmd_DownLoad_Click();
    void cmd_Reset_Click();
    void Cmd_Close_Click();
    void Cmd_Net_Click();
    void cmd_help_Click();
    void Rireki_Load();
    void Cmd_Del_Rireki_Click();
    // Restores the conditions of a history entry.
    void Lsv_Rireki_ItemClick(const QModelIndex &index);
    // データを保存 and 続きをダウンロード of the history list: the records of
    // the entry's run journal through the save dialog, or its run continued
    // from the first area it did not finish.
    void saveHistoryRecords(const QModelIndex &index);
    void continueHistoryRun(const QModelIndex &index);
    // 取得状況: the last run's coverage, or that of a history entry whose
    // run is the last one or still has its journal.
    void showRunCoverage();
    void showHistoryCoverage(const QModelIndex &index);
    // After the window is shown: for each run the program left in the
    // middle, the question whether to save its records now or to continue
    // the run.
    void offerRecovery();

    // The error routine: the first error of the program run, unless a
    // download runs, is shown and the window enters its error state.
    void Err_Report(const QString &description, const QString &tag, const QString &checkpoint,
                    const QString &url);
    // lbl_ERR shown, Pic1 disabled.
    void enterErrorState();

Q_SIGNALS:
    // 閉じる was confirmed; the program ends.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    void appendLog(const QString &line);
    void focusRefused(int focus);
    // The records offered for saving through host's dialogs.
    ExportResult exportRun(const RunExport &run, CsvExportHost &host);
    // The save flow for a journal's records; a saved journal is marked so.
    void saveJournalRecords(const JournalSummary &journal);
    // The run's transport and exclusion lists, reading from baseAddress
    // (today's service when empty); none when a list cannot be read, which
    // is told.
    std::optional<RunSetup> prepareRun(const SearchConditions &conditions, const QString &baseAddress);
    // The team's options can be used once a shared store is set.
    void showTeamOptionsAvailability();
    void startSession(const SearchConditions &conditions, RunSetup setup, std::optional<RunContinuation> continuation);
    // The journal's run continued after the start is confirmed; false when
    // it did not start.
    bool continueJournalRun(const JournalSummary &journal, RunContinuation continuation);
    void showJournalRuns();
    void onRunFinished(const RunSummary &summary);
    void showCoverage(const QList<AreaCoverage> &areas);

    ReferenceData m_data;
    NetworkSettings m_network;
    PageFetcher m_fetcher;
    TransportMaker m_makeTransport = makePageTransport;
    QString m_masterFolder;
    QString m_dataPath;
    QString m_desktopPath;
    qint32 m_downCntNormal = 0;
    qint32 m_downCntHigh = 0;
    bool m_closeConfirmed = false;

    std::unique_ptr<Prompter> m_ownPrompter;
    std::unique_ptr<FileChooser> m_ownChooser;
    PrompterSlot m_prompter;
    FileChooser *m_chooser = nullptr;
    std::unique_ptr<ErrorRoutine> m_errorRoutine;

    QLabel *m_errorBanner;
    MainPanel *m_panel;
    QPlainTextEdit *m_log;
    QPushButton *m_help;
    QPushButton *m_close;
    QPushButton *m_coverage;
    DownloadSession *m_session;
    ListingScreensControl *m_screens;
    ConditionsFileControl *m_conditionsFiles;
    RunEndNoticeSwitch *m_runEndNotice;
    // The last run's coverage, for 取得状況 after its journal is gone.
    QList<AreaCoverage> m_lastCoverage;
    QDateTime m_lastRunStart;
    QPointer<CoverageDialog> m_coverageDialog;
};

} // namespace narute
