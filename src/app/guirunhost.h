#pragma once

#include "guithreadexporthost.h"

#include "harvest/runhost.h"

#include <QObject>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace narute {

// The run host of a download on a worker thread. Progress, log lines and
// error reports travel to the window as queued signals, in the order the
// run made them; questions run on the GUI thread while the worker waits for
// their answer. The CSV export runs on the worker, so that the reading that
// writes the file also records its listings in the stores, whose
// connections belong to the worker; its dialogs go to the GUI thread
// through the GuiCall it is given. Pauses end early on Stop.
//
// While the stop question is open (holdRun() to releaseRun()) the worker
// waits at its next yield, pause, question or the closing of the progress
// dialog, so the run stands still as if it shared the GUI thread; a pause
// it waits in still lasts at least its full length. Once the dialog is
// closed the question is no longer offered.
//
// The object lives on the GUI thread; the RunHost functions are called on
// the worker, requestStop(), abandon(), holdRun() and releaseRun() on the
// GUI thread.
class GuiRunHost final : public QObject, public RunHost
{
    Q_OBJECT

public:
    // Called on the worker; onGui runs the export's dialogs on the GUI
    // thread.
    // writtenPath: the file written, once written.
    using Exporter = std::function<ExportResult(const RunExport &run, const GuiCall &onGui, QString *writtenPath)>;

    GuiRunHost(Prompter &prompter, Exporter exporter, QObject *parent = nullptr);

    // Pauses last this share of what the run asks (tests pass 0).
    void setPauseScale(double scale) { m_pauseScale = scale; }

    // Ends the current pause and any later one at once.
    void requestStop();
    // The window is going away: questions are answered No, the export is
    // skipped and nothing waits any more.
    void abandon();

    // The stop question opens; false when the run is already ending.
    bool holdRun();
    // The stop question was answered (a stop has been requested first).
    void releaseRun();

    bool prompt(const Prompt &prompt) override;
    void openProgress() override;
    void closeProgress() override;
    void setLabel(ProgressLabel label, const QString &text) override;
    void setBar(ProgressBar bar, int maximum, int value) override;
    void setTimes(const RunTimes &times) override;
    void setStatistics(const RunStatistics &stats) override;
    void appendLog(const QString &line) override;
    void pause(int milliseconds) override;
    void yieldPoint() override;
    void setBusy(bool busy) override;
    ExportResult exportCsv(const RunExport &run) override;
    QString exportedPath() const override { return m_exportedPath; }
    void Err_Report(const QString &description, const QString &tag, const QString &checkpoint,
                    const QString &url) override;

Q_SIGNALS:
    void progressOpened();
    void progressClosed();
    void labelChanged(narute::ProgressLabel label, const QString &text);
    void barChanged(narute::ProgressBar bar, int maximum, int value);
    void timesChanged(const narute::RunTimes &times);
    void statisticsChanged(const narute::RunStatistics &stats);
    void logLine(const QString &line);
    void busyChanged(bool busy);
    void errorReported(const QString &description, const QString &tag, const QString &checkpoint,
                       const QString &url);

private:
    // Runs work on the GUI thread and waits for it; false when abandoned.
    bool callOnGui(std::function<bool()> work);
    // Waits while the stop question is open; false when abandoned.
    bool waitForAnswer(std::unique_lock<std::mutex> &lock);

    Prompter &m_prompter;
    Exporter m_exporter;
    QString m_exportedPath; // on the run's thread
    double m_pauseScale = 1.0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    bool m_abandoned = false;
    bool m_held = false;          // the stop question is open
    bool m_progressClosed = false;
};

} // namespace narute
