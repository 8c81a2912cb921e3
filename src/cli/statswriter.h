#pragma once

#include "harvest/runstatistics.h"
#include "harvest/runtimes.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace narute {

// The --stats line format's version; raised only when a field changes its
// meaning or goes away.
constexpr int kStatsVersion = 1;

// One line of the --stats file, without its line break:
// {"version":1,"elapsed_s":12.5,"area":"東京都千代田区","areas_done":1,"areas_total":3,
//  "requests":40,"pages":38,"failed":{"http":1,"timeout":0,"refused":0,"cut_off":1,"other":0},
//  "service_waits":0,"listings_read":120,"kept":100,"records_per_minute":480.0,
//  "remaining_s":30,"final":false}
// remaining_s is null while there is no estimate.
QByteArray statsLine(const RunStatistics &stats, qint64 elapsedMs, qint64 remainingMs, bool final);

// narute-cli's --stats file: a line every period while the run goes on, on
// a thread of its own so a long request or wait does not hold it back, and
// a last line at the end. Each line is flushed as it is written.
class StatsWriter
{
public:
    // Every ten seconds; NARUTE_STATS_PERIOD_MS (for tests, which cannot
    // wait that long) sets another period.
    static std::chrono::milliseconds periodFromEnvironment();

    explicit StatsWriter(std::chrono::milliseconds period = periodFromEnvironment());
    ~StatsWriter();
    StatsWriter(const StatsWriter &) = delete;
    StatsWriter &operator=(const StatsWriter &) = delete;

    // Creates or empties the file; false with the reason when it cannot be
    // written.
    bool open(const QString &path, QString *reason);
    // Starts the clock and the periodic lines.
    void start();
    void update(const RunStatistics &stats);
    void updateTimes(const RunTimes &times);
    // Writes the last line and stops; false when any line could not be
    // written, with the reason.
    bool finish(QString *reason);

private:
    void writeLine(bool final); // with m_mutex held
    void periodic();

    std::chrono::milliseconds m_period;
    QFile m_file;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    bool m_failed = false;
    QString m_failure;
    RunStatistics m_stats;
    RunTimes m_times;
    QElapsedTimer m_clock;
    QElapsedTimer m_timesSince;
    std::thread m_thread;
};

} // namespace narute
