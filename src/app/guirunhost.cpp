#include "guirunhost.h"

#include <QMetaObject>

#include <chrono>
#include <memory>

namespace narute {

GuiRunHost::GuiRunHost(Prompter &prompter, Exporter exporter, QObject *parent)
    : QObject(parent)
    , m_prompter(prompter)
    , m_exporter(std::move(exporter))
{
}

void GuiRunHost::requestStop()
{
    const std::lock_guard lock(m_mutex);
    m_stopped = true;
    m_wake.notify_all();
}

void GuiRunHost::abandon()
{
    const std::lock_guard lock(m_mutex);
    m_abandoned = true;
    m_stopped = true;
    m_wake.notify_all();
}

bool GuiRunHost::holdRun()
{
    const std::lock_guard lock(m_mutex);
    if (m_progressClosed || m_abandoned)
        return false;
    m_held = true;
    return true;
}

void GuiRunHost::releaseRun()
{
    const std::lock_guard lock(m_mutex);
    m_held = false;
    m_wake.notify_all();
}

bool GuiRunHost::waitForAnswer(std::unique_lock<std::mutex> &lock)
{
    m_wake.wait(lock, [this] { return !m_held || m_abandoned; });
    return !m_abandoned;
}

void GuiRunHost::yieldPoint()
{
    std::unique_lock lock(m_mutex);
    waitForAnswer(lock);
}

bool GuiRunHost::callOnGui(std::function<bool()> work)
{
    struct Call
    {
        bool done = false;
        bool result = false;
    };
    auto call = std::make_shared<Call>();
    {
        // Nothing is asked on top of the stop question.
        std::unique_lock lock(m_mutex);
        if (!waitForAnswer(lock))
            return false;
    }
    QMetaObject::invokeMethod(
        this,
        [this, call, work = std::move(work)] {
            const bool result = work();
            const std::lock_guard lock(m_mutex);
            call->result = result;
            call->done = true;
            m_wake.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [&] { return call->done || m_abandoned; });
    return call->done && call->result;
}

bool GuiRunHost::prompt(const Prompt &prompt)
{
    return callOnGui([this, prompt] { return m_prompter.prompt(prompt); });
}

void GuiRunHost::openProgress()
{
    Q_EMIT progressOpened();
}

void GuiRunHost::closeProgress()
{
    {
        // The run reads its outcome after this: a question still open is
        // answered first, and none opens later.
        std::unique_lock lock(m_mutex);
        waitForAnswer(lock);
        m_progressClosed = true;
    }
    Q_EMIT progressClosed();
}

void GuiRunHost::setLabel(ProgressLabel label, const QString &text)
{
    Q_EMIT labelChanged(label, text);
}

void GuiRunHost::setBar(ProgressBar bar, int maximum, int value)
{
    Q_EMIT barChanged(bar, maximum, value);
}

void GuiRunHost::setTimes(const RunTimes &times)
{
    Q_EMIT timesChanged(times);
}

void GuiRunHost::setStatistics(const RunStatistics &stats)
{
    Q_EMIT statisticsChanged(stats);
}

void GuiRunHost::appendLog(const QString &line)
{
    Q_EMIT logLine(line);
}

void GuiRunHost::pause(int milliseconds)
{
    const auto length = std::chrono::milliseconds(qint64(milliseconds * m_pauseScale));
    const auto end = std::chrono::steady_clock::now() + length;
    std::unique_lock lock(m_mutex);
    // No request goes out while the question is open, so that time counts
    // towards the pause; after No it runs on until its end, never shorter.
    while (!m_stopped) {
        if (m_held) {
            m_wake.wait(lock, [this] { return !m_held || m_stopped; });
            continue;
        }
        if (!m_wake.wait_until(lock, end, [this] { return m_held || m_stopped; }))
            return;
    }
}

void GuiRunHost::setBusy(bool busy)
{
    Q_EMIT busyChanged(busy);
}

ExportResult GuiRunHost::exportCsv(const RunExport &run)
{
    {
        // Nothing is asked on top of the stop question, and a window going
        // away skips the export.
        std::unique_lock lock(m_mutex);
        if (!waitForAnswer(lock))
            return ExportResult::Cancelled;
    }
    // The window's export ends saved or cancelled (it offers the dialog
    // again after a failed write).
    const GuiCall onGui = [this](std::function<bool()> work) { return callOnGui(std::move(work)); };
    m_exportedPath.clear();
    return m_exporter(run, onGui, &m_exportedPath) == ExportResult::Written ? ExportResult::Written
                                                                           : ExportResult::Cancelled;
}

void GuiRunHost::Err_Report(const QString &description, const QString &tag, const QString &checkpoint,
                            const QString &url)
{
    Q_EMIT errorReported(description, tag, checkpoint, url);
}

} // namespace narute
