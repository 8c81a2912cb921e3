#include "clihost.h"

#include "output/csvfilename.h"
#include "output/csvfilewriter.h"
#include "output/csvtext.h"
#include "output/csvtexts.h"

#include <QDir>
#include <QThread>

using namespace Qt::StringLiterals;

namespace narute {

CliHost::CliHost(QTextStream &out, QTextStream &err, QString csvPath, bool progressBar)
    : m_out(out), m_err(err), m_csvPath(std::move(csvPath)), m_progressBar(progressBar)
{
}

bool CliHost::prompt(const Prompt &prompt)
{
    if (m_barShown) {
        m_err << u"\n"_s;
        m_barShown = false;
    }
    m_err << u"【"_s << prompt.title << u"】"_s << QString(prompt.text).replace(u"\r\n"_s, u"\n"_s) << u"\n"_s;
    m_err.flush();
    return true;
}

void CliHost::closeProgress()
{
    if (m_barShown) {
        m_err << u"\n"_s;
        m_err.flush();
        m_barShown = false;
    }
}

void CliHost::setLabel(ProgressLabel label, const QString &text)
{
    if (label == ProgressLabel::Info && text != m_info) {
        m_info = text;
        if (!m_progressBar) {
            const QString times = timesText();
            m_err << text << (times.isEmpty() ? QString() : u"　"_s + times) << u"\n"_s;
            m_err.flush();
        }
    }
    if (label == ProgressLabel::Count)
        m_count = text;
    drawBar();
}

void CliHost::setBar(ProgressBar bar, int maximum, int value)
{
    if (bar == ProgressBar::Record) {
        m_recordMax = maximum;
        m_recordValue = value;
        drawBar();
    }
}

void CliHost::setTimes(const RunTimes &times)
{
    m_times = times;
    m_timesSince.start();
    drawBar();
}

QString CliHost::timesText() const
{
    return m_timesSince.isValid() ? runTimesText(m_times.advancedBy(m_timesSince.elapsed())) : QString();
}

void CliHost::drawBar()
{
    if (!m_progressBar)
        return;
    constexpr int kWidth = 20;
    const int filled = m_recordMax > 0 ? qBound(0, m_recordValue * kWidth / m_recordMax, kWidth) : 0;
    const QString times = timesText();
    m_err << u"\r\x1b[K["_s << QString(filled, u'#') << QString(kWidth - filled, u'-') << u"] "_s << m_count
          << u" "_s << (times.isEmpty() ? QString() : times + u" "_s) << m_info;
    m_err.flush();
    m_barShown = true;
    m_drawn.start();
}

void CliHost::appendLog(const QString &line)
{
    closeProgress();
    m_out << line << u"\n"_s;
    m_out.flush();
}

void CliHost::checkInterrupt()
{
    if (!m_stopped && m_interrupt && m_interrupt->load()) {
        m_stopped = true;
        if (m_stop)
            m_stop();
    }
}

double pauseScaleFromEnvironment()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("NARUTE_PAUSE_SCALE").toDouble(&ok);
    return ok && scale >= 0 ? scale : 1.0;
}

void CliHost::pause(int milliseconds)
{
    constexpr int kSlice = 50;
    milliseconds = int(milliseconds * m_pauseScale);
    for (int waited = 0; waited < milliseconds; waited += kSlice) {
        checkInterrupt();
        if (m_stopped)
            return;
        // The elapsed time keeps going while the run waits.
        if (m_barShown && m_drawn.isValid() && m_drawn.elapsed() >= 1000)
            drawBar();
        QThread::msleep(ulong(qMin(kSlice, milliseconds - waited)));
    }
    checkInterrupt();
}

void CliHost::yieldPoint()
{
    checkInterrupt();
}

bool CliHost::exportCsv(const RunExport &run)
{
    if (m_csvPath.isEmpty())
        m_csvPath = QDir::current().filePath(
            csvProposedFileName(run.searchValue, run.prefecture, QDateTime::currentDateTime()));
    const FileWriteResult written =
        appendCsvFile(m_csvPath, csvTextOf(run.records, run.columns, run.withTitle));
    closeProgress();
    if (!written.ok) {
        m_exportFailed = true;
        m_err << csvWriteFailureText(written) << u"\n"_s;
    } else {
        m_err << u"CSV: "_s << QDir::toNativeSeparators(m_csvPath) << u" ("_s << run.count << u"件)\n"_s;
    }
    m_err.flush();
    return written.ok;
}

void CliHost::Err_Report(const QString &description, const QString &tag, const QString &checkpoint,
                         const QString &url)
{
    closeProgress();
    m_err << u"エラー: "_s << tag << u" ["_s << checkpoint << u"] "_s << description;
    if (!url.isEmpty())
        m_err << u" "_s << url;
    m_err << u"\n"_s;
    m_err.flush();
}

} // namespace narute
