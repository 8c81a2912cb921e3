/*
 * Runs one download at a time on a worker thread and passes its progress to a dialog. start builds
 * a GuiRunHost for the run to report through and a DownloadRun, then starts a QThread whose body
 * calls run and stores the summary. The host's signals drive the dialog or are re-emitted from
 * this object. stop() and the dialog's stop request ask both the run and the host to stop. When
 * the thread ends, the run and host are released and finished carries the summary.
 */
#include "downloadsession.h"

#include "progressdialog.h"

#include <QApplication>
#include <QThread>

namespace narute {

DownloadSession::DownloadSession(PageFetcher &fetcher, Prompter &prompter, QWidget *window)
    : QObject(window)
    , m_fetcher(fetcher)
    , m_prompter(prompter)
    , m_dialog(new ProgressDialog(prompter, window))
{
    m_dialog->setStopGate(this);
    connect(m_dialog, &ProgressDialog::stopRequested, this, &DownloadSession::stop);
}

DownloadSession::~DownloadSession()
{
    // The worker captures this and the run, so the thread must return before they are destroyed;
    // hence the blocking wait below.
    if (!m_thread)
        return;
    m_host->abandon();
    m_run->requestStop();
    m_thread->wait();
    delete m_thread;
}

void DownloadSession::start(const SearchConditions &conditions, RunSetup setup, GuiRunHost::Exporter exporter,
                            std::optional<RunContinuation> continuation)
{
    // A second start while a thread exists is ignored.
    if (m_thread)
        return;
    m_host = std::make_unique<GuiRunHost>(m_prompter, std::move(exporter));
    // The pause scale set beforehand is carried into each new host.
    m_host->setPauseScale(m_pauseScale);
    GuiRunHost *host = m_host.get();
    connect(host, &GuiRunHost::progressOpened, m_dialog, &ProgressDialog::openProgress);
    connect(host, &GuiRunHost::progressClosed, m_dialog, &ProgressDialog::closeProgress);
    connect(host, &GuiRunHost::labelChanged, m_dialog, &ProgressDialog::setLabel);
    connect(host, &GuiRunHost::barChanged, m_dialog, &ProgressDialog::setBar);
    connect(host, &GuiRunHost::timesChanged, m_dialog, &ProgressDialog::setTimes);
    connect(host, &GuiRunHost::statisticsChanged, m_dialog, &ProgressDialog::setStatistics);
    connect(host, &GuiRunHost::logLine, this, &DownloadSession::logLine);
    connect(host, &GuiRunHost::errorReported, this, &DownloadSession::errorReported);
    // Override cursors stack, so each busy=true needs a matching false to restore the normal
    // cursor.
    connect(host, &GuiRunHost::busyChanged, this, [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });

    m_run = std::make_unique<DownloadRun>(conditions, setup.environment, m_fetcher, *host);
    // A continuation, if given, is handed to the run before the thread starts.
    if (continuation)
        m_run->continueFrom(std::move(*continuation));
    // The transport moves into the lambda and on into run. m_summary is written on the worker
    // thread and read only in onThreadFinished.
    m_thread = QThread::create([this, transport = std::move(setup.transport)]() mutable {
        m_summary = m_run->run(std::move(transport));
    });
    m_thread->setObjectName(QStringLiteral("download"));
    // finished is emitted on the worker thread, so the queued connection runs onThreadFinished on
    // this object's thread.
    connect(m_thread, &QThread::finished, this, &DownloadSession::onThreadFinished);
    m_thread->start();
}

bool DownloadSession::holdRun()
{
    // Returns false when no run is in progress.
    return m_host && m_host->holdRun();
}

void DownloadSession::releaseRun()
{
    if (m_host)
        m_host->releaseRun();
}

void DownloadSession::stop()
{
    if (!m_thread)
        return;
    // Both the run and the host are asked to stop; this call does not wait.
    m_run->requestStop();
    m_host->requestStop();
}

void DownloadSession::onThreadFinished()
{
    // wait makes sure the thread has fully ended before it is deleted, even though finished has
    // already been emitted.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_run.reset();
    // Signals the host queued before it finished have all been delivered:
    // they were posted before the thread's finished signal.
    m_host.reset();
    // The progress dialog is closed here even if the host never emitted progressClosed.
    m_dialog->closeProgress();
    Q_EMIT finished(m_summary);
}

} // namespace narute
