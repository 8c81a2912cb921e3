/*
 * Writes run statistics as one JSON object per line. start launches a thread that appends a
 * non-final line every period while the run feeds in update and updateTimes; finish stops that
 * thread and writes one line marked final. The shared fields are guarded by m_mutex, and the
 * thread holds it while writing, so updates wait for a line in progress. A write error stops later
 * writes and is reported once by finish.
 */
#include "statswriter.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

QByteArray jsonString(const QString &text)
{
    // A one-element array lets Qt do the JSON escaping; dropping the first and last bytes removes
    // the brackets, e.g. ["ab"] becomes "ab", quotes kept.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray number(qint64 value) { return QByteArray::number(value); }
QByteArray decimal(double value) { return QByteArray::number(value, 'f', 1); }

} // namespace

QByteArray statsLine(const RunStatistics &stats, qint64 elapsedMs, qint64 remainingMs, bool final)
{
    const FetchCounts &f = stats.fetches;
    return "{\"version\":" + number(kStatsVersion) + ",\"elapsed_s\":" + decimal(double(elapsedMs) / 1000.0)
        + ",\"area\":" + jsonString(stats.area) + ",\"areas_done\":" + number(stats.areasDone)
        + ",\"areas_total\":" + number(stats.areasTotal) + ",\"requests\":" + number(f.requests)
        + ",\"pages\":" + number(f.pages) + ",\"failed\":{\"http\":" + number(f.failedHttp)
        + ",\"timeout\":" + number(f.failedTimeout) + ",\"refused\":" + number(f.failedRefused)
        + ",\"cut_off\":" + number(f.failedCutOff) + ",\"other\":" + number(f.failedOther)
        + "},\"service_waits\":" + number(f.serviceWaits) + ",\"listings_read\":" + number(stats.listingsRead)
        + ",\"kept\":" + number(stats.kept) + ",\"records_per_minute\":" + decimal(stats.recordsPerMinute(elapsedMs))
        + ",\"remaining_s\":" + (remainingMs < 0 ? QByteArray("null") : number((remainingMs + 999) / 1000))
        + ",\"final\":" + (final ? "true" : "false") + "}";
}

std::chrono::milliseconds StatsWriter::periodFromEnvironment()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("NARUTE_STATS_PERIOD_MS", &ok);
    // Unset, non-numeric, zero or negative values fall back to ten seconds.
    return std::chrono::milliseconds(ok && ms > 0 ? ms : 10'000);
}

StatsWriter::StatsWriter(std::chrono::milliseconds period) : m_period(period) {}

StatsWriter::~StatsWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        // Setting this under the lock keeps the waiting thread from missing it between its check
        // and its sleep.
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool StatsWriter::open(const QString &path, QString *reason)
{
    m_file.setFileName(path);
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    *reason = m_file.errorString();
    return false;
}

void StatsWriter::start()
{
    m_clock.start();
    m_thread = std::thread([this] { periodic(); });
}

void StatsWriter::update(const RunStatistics &stats)
{
    const std::lock_guard lock(m_mutex);
    m_stats = stats;
}

void StatsWriter::updateTimes(const RunTimes &times)
{
    const std::lock_guard lock(m_mutex);
    m_times = times;
    m_timesSince.start();
}

void StatsWriter::periodic()
{
    std::unique_lock lock(m_mutex);
    // wait_for returns false after a full period without stopping, which writes a line; it returns
    // true once stopping is set. The lock is released only while waiting.
    while (!m_wake.wait_for(lock, m_period, [this] { return m_stopping; }))
        writeLine(false);
}

void StatsWriter::writeLine(bool final)
{
    const qint64 elapsed = m_clock.elapsed();
    // The estimate runs on from when it was made.
    const qint64 remaining =
        m_timesSince.isValid() ? m_times.advancedBy(m_timesSince.elapsed()).remainingMs : RunTimes::kUnknown;
    const QByteArray line = statsLine(m_stats, elapsed, remaining, final) + '\n';
    // After the first failure no more writes are tried, and only that first error text is kept.
    if (!m_failed && (m_file.write(line) != line.size() || !m_file.flush())) {
        m_failed = true;
        m_failure = m_file.errorString();
    }
}

bool StatsWriter::finish(QString *reason)
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    // The final line is written after the join, so it cannot interleave with a periodic one.
    writeLine(true);
    m_file.close();
    if (m_failed)
        *reason = m_failure;
    return !m_failed;
}

} // namespace narute
