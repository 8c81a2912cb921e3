#pragma once

#include "harvest/runhost.h"

#include <QObject>

#include <condition_variable>
#include <functional>
#include <mutex>

namespace narute {

// The run host of a download on a worker thread. Progress, log lines and
// error reports travel to the window as queued signals, in the order the
// run made them; questions and the CSV export run on the GUI thread while
// the worker waits for their answer. Pauses end early on Stop.
//
// The object lives on the GUI thread; the RunHost functions are called on
// the worker, requestStop() and abandon() on the GUI thread.
class GuiRunHost final : public QObject, public RunHost
{
    Q_OBJECT

public:
    using Exporter = std::function<void(const RunExport &)>;

    GuiRunHost(Prompter &prompter, Exporter exporter, QObject *parent = nullptr);

    // Pauses last this share of what the run asks (tests pass 0).
    void setPauseScale(double scale) { m_pauseScale = scale; }

    // Ends the current pause and any later one at once.
    void requestStop();
    // The window is going away: questions are answered No, the export is
    // skipped and nothing waits any more.
    void abandon();

    bool prompt(const Prompt &prompt) override;
    void openProgress() override;
    void closeProgress() override;
    void setLabel(ProgressLabel label, const QString &text) override;
    void setBar(ProgressBar bar, int maximum, int value) override;
    void appendLog(const QString &line) override;
    void pause(int milliseconds) override;
    void setBusy(bool busy) override;
    void exportCsv(const RunExport &run) override;
    void Err_Report(const QString &description, const QString &tag, const QString &checkpoint,
                    const QString &url) override;

Q_SIGNALS:
    void progressOpened();
    void progressClosed();
    void labelChanged(narute::ProgressLabel label, const QString &text);
    void barChanged(narute::ProgressBar bar, int maximum, int value);
    void logLine(const QString &line);
    void busyChanged(bool busy);
    void errorReported(const QString &description, const QString &tag, const QString &checkpoint,
                       const QString &url);

private:
    // Runs work on the GUI thread and waits for it; false when abandoned.
    bool callOnGui(std::function<bool()> work);

    Prompter &m_prompter;
    Exporter m_exporter;
    double m_pauseScale = 1.0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    bool m_abandoned = false;
};

} // namespace narute
