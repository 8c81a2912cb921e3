#pragma once

#include "guirunhost.h"
#include "stopgate.h"

#include "harvest/downloadrun.h"
#include "harvest/runcontinuation.h"
#include "harvest/runsetup.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QThread;

namespace narute {

class PageFetcher;
class ProgressDialog;
class Prompter;

// One download at a time on a worker thread: the run, its host and the
// progress dialog. The window keeps painting and answering while it runs;
// the run itself waits while the dialog's stop question is open.
class DownloadSession : public QObject, private StopGate
{
    Q_OBJECT

public:
    DownloadSession(PageFetcher &fetcher, Prompter &prompter, QWidget *window);
    // Abandons a running download and waits for its thread.
    ~DownloadSession() override;

    // Starts the run; the conditions have been checked and confirmed. With
    // a continuation the run goes on where a journal's run stopped.
    void start(const SearchConditions &conditions, RunSetup setup, GuiRunHost::Exporter exporter,
               std::optional<RunContinuation> continuation = std::nullopt);
    bool isRunning() const { return m_thread != nullptr; }

    ProgressDialog *progressDialog() const { return m_dialog; }
    void setPauseScale(double scale) { m_pauseScale = scale; }

Q_SIGNALS:
    void logLine(const QString &line);
    void errorReported(const QString &description, const QString &tag, const QString &checkpoint,
                       const QString &url);
    void finished(const narute::RunSummary &summary);

private:
    bool holdRun() override;
    void releaseRun() override;
    void stop();
    void onThreadFinished();

    PageFetcher &m_fetcher;
    Prompter &m_prompter;
    ProgressDialog *m_dialog;
    double m_pauseScale = 1.0;
    std::unique_ptr<GuiRunHost> m_host;
    std::unique_ptr<DownloadRun> m_run;
    QThread *m_thread = nullptr;
    RunSummary m_summary;
};

} // namespace narute
