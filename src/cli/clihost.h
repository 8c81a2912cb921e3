#pragma once

#include "harvest/runhost.h"

#include "output/exportcontent.h"
#include "output/exportformat.h"
#include "io/filewriteresult.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <atomic>
#include <functional>

namespace narute {

class StatsWriter;

// Runs a download on the terminal: the run log to out, progress and
// messages to err, the CSV to a file. Questions are answered the way a
// script needs them: a stopped or failed run saves what it has.
class CliHost final : public RunHost
{
public:
    CliHost(QTextStream &out, QTextStream &err, QString csvPath, bool progressBar);

    // Polled at every pause and yield; true once the user pressed Ctrl+C.
    void setInterruptFlag(const std::atomic<bool> *flag) { m_interrupt = flag; }
    // Called once when the interrupt is noticed (the Stop button).
    void setStopHandler(std::function<void()> stop) { m_stop = std::move(stop); }

    // Pauses last scale times as long (1 normally; 0 in tests that do not
    // wait for the pacing).
    void setPauseScale(double scale) { m_pauseScale = scale; }

    // Where the run's counts and times go besides the terminal; may be null.
    void setStatsWriter(StatsWriter *stats) { m_stats = stats; }

    // The file format of the export (code page 932 unless chosen).
    void setFormat(ExportFormat format) { m_format = format; }
    // Records that cannot be written to the chosen file are kept in this
    // folder's unsaved/ folder.
    void setDataFolder(const QString &folder) { m_dataFolder = folder; }

    // Where the CSV went, and whether it could be written.
    const QString &csvPath() const { return m_csvPath; }
    bool exportFailed() const { return m_exportFailed; }

    bool prompt(const Prompt &prompt) override;
    void openProgress() override {}
    void closeProgress() override;
    void setLabel(ProgressLabel label, const QString &text) override;
    void setBar(ProgressBar bar, int maximum, int value) override;
    void setTimes(const RunTimes &times) override;
    void setStatistics(const RunStatistics &stats) override;
    void appendLog(const QString &line) override;
    void pause(int milliseconds) override;
    void yieldPoint() override;
    ExportResult exportCsv(const RunExport &run) override;
    void Err_Report(const QString &description, const QString &tag, const QString &checkpoint,
                    const QString &url) override;

private:
    void checkInterrupt();
    void drawBar();
    // The run's times as of now, empty before the run gave any.
    QString timesText() const;
    void keepUnsaved(const QString &fileName, const ExportContent &content, qint32 count);

    QTextStream &m_out;
    QTextStream &m_err;
    QString m_csvPath;
    bool m_progressBar;
    bool m_exportFailed = false;
    ExportFormat m_format = ExportFormat::Cp932;
    QString m_dataFolder;
    const std::atomic<bool> *m_interrupt = nullptr;
    std::function<void()> m_stop;
    bool m_stopped = false;
    QString m_info;
    QString m_count;
    int m_recordMax = 0;
    int m_recordValue = 0;
    bool m_barShown = false;
    double m_pauseScale = 1.0;
    StatsWriter *m_stats = nullptr;
    RunTimes m_times;
    QElapsedTimer m_timesSince; // since m_times came
    QElapsedTimer m_drawn;      // since the bar was last drawn
};

// NARUTE_PAUSE_SCALE when it is a number from 0 up, else 1.
double pauseScaleFromEnvironment();

} // namespace narute
