/*
 * Stands in for the window when a download runs from the command line, sending prompts, progress,
 * errors and export messages to the error stream and log lines to the output stream. A one-line
 * progress bar is redrawn in place on the error stream and ended with a newline before any other
 * line is written. Pauses are cut into short slices so that a set interrupt flag is noticed and
 * the stop callback runs once. The export writes the chosen file, or a numbered file beside it or
 * one in the data folder's unsaved folder when it must.
 */
#include "clihost.h"

#include "statswriter.h"

#include "output/csvfilename.h"
#include "output/csvtexts.h"
#include "output/exportwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// The file's name with " (2)", " (3)", ... before its suffix, the first
// that names no file yet.
QString unusedSibling(const QString &path)
{
    const QFileInfo file(path);
    QString sibling;
    // Counts up from 2 until a name is free; e.g. "out.csv" beside an existing "out (2).csv" gives
    // "out (3).csv". Only the last suffix is split off, so "a.b.csv" becomes "a.b (2).csv".
    for (int n = 2; sibling.isEmpty() || QFileInfo::exists(sibling); ++n)
        sibling = file.dir().filePath(file.completeBaseName() + u" ("_s + QString::number(n) + u")."_s + file.suffix());
    return sibling;
}

} // namespace

CliHost::CliHost(QTextStream &out, QTextStream &err, QString csvPath, bool progressBar)
    : m_out(out), m_err(err), m_csvPath(std::move(csvPath)), m_progressBar(progressBar)
{
}

bool CliHost::prompt(const Prompt &prompt)
{
    // A bar drawn with \r has no newline yet, so one is written first to give the box a line of
    // its own.
    if (m_barShown) {
        m_err << u"\n"_s;
        m_barShown = false;
    }
    // Windows line ends in the text become plain newlines; every box answers as if Yes or OK were
    // pressed, since no one is there to answer.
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
    // Info is printed as a line of its own only when it changes and no bar is shown; with the bar
    // it only becomes the bar's tail text.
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
    // The clock restarts here so that timesText can move the given times forward by the time that
    // has passed since.
    m_timesSince.start();
    if (m_stats)
        m_stats->updateTimes(times);
    drawBar();
}

void CliHost::setStatistics(const RunStatistics &stats)
{
    if (m_stats)
        m_stats->update(stats);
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
    // E.g. 30 of 120 records fill 30*20/120 = 5 of the 20 cells; a maximum of 0 or less draws an
    // empty bar, and qBound keeps a value past the maximum within the width.
    const int filled = m_recordMax > 0 ? qBound(0, m_recordValue * kWidth / m_recordMax, kWidth) : 0;
    const QString times = timesText();
    // \r returns to the start of the line and ESC [K erases whatever an older, longer bar left
    // behind.
    m_err << u"\r\x1b[K["_s << QString(filled, u'#') << QString(kWidth - filled, u'-') << u"] "_s << m_count
          << u" "_s << (times.isEmpty() ? QString() : times + u" "_s) << m_info;
    m_err.flush();
    m_barShown = true;
    m_drawn.start();
}

void CliHost::appendLog(const QString &line)
{
    // The bar is ended first so that the log line does not land in the middle of it.
    closeProgress();
    m_out << line << u"\n"_s;
    m_out.flush();
}

void CliHost::checkInterrupt()
{
    // m_stopped makes the stop callback run once, however often the flag is found set.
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
    // An unset, non-numeric or negative value gives 1; a value of 0 makes every pause end at once.
    return ok && scale >= 0 ? scale : 1.0;
}

void CliHost::pause(int milliseconds)
{
    constexpr int kSlice = 50;
    milliseconds = int(milliseconds * m_pauseScale);
    // E.g. 120 ms at scale 1 sleeps 50, 50 and 20 ms, checking for an interrupt before each slice
    // and once more after the last.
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

ExportResult CliHost::exportCsv(const RunExport &run)
{
    const QString proposed = withExportSuffix(
        csvProposedFileName(run.searchValue, run.prefecture, QDateTime::currentDateTime()), m_format);
    // With no path given, the proposed name is used in the working folder, and that path is kept
    // for any later export of the run.
    if (m_csvPath.isEmpty())
        m_csvPath = QDir::current().filePath(proposed);
    const ExportContent content{run.records, run.columns, run.withTitle, run.sheetTitle()};
    // An existing workbook is never replaced from here: there is no one to
    // ask, and the command line refuses such an --out before the run.
    const ExportWriter write = run.write ? run.write : ExportWriter(writeExport);
    ExportWriteResult written = write(m_csvPath, m_format, content, false);
    closeProgress();
    if (written.changedSinceSaved) {
        // What the file holds of this run cannot be known, so the run goes
        // whole into a new file beside it.
        const QString changed = m_csvPath;
        m_csvPath = unusedSibling(changed);
        m_err << QDir::toNativeSeparators(changed)
              << u" は途中までのデータを保存した後に変更されたため、新しいファイルに保存します / the file changed since "
                 u"the partial save, so the run goes to a new file\n"_s;
        written = write(m_csvPath, m_format, content, false);
    }
    // On failure the records go under the data folder instead, and the caller is told Failed.
    if (!written.file.ok) {
        m_exportFailed = true;
        m_err << exportWording(csvWriteFailureCause(written.file), m_format).replace(u"\r\n"_s, u"\n"_s) << u"\n"_s;
        keepUnsaved(proposed, content, run.count);
        m_err.flush();
        return ExportResult::Failed;
    }
    m_err << (m_format == ExportFormat::Xlsx ? u"Excelブック: "_s : u"CSV: "_s) << QDir::toNativeSeparators(m_csvPath)
          << u" ("_s << run.count << u"件"_s;
    // held is reported beside the total when the writer says that some records were already in the
    // file.
    if (written.held > 0)
        m_err << u"、うち"_s << written.held << u"件は前回このファイルに保存済み / "_s << written.held
              << u" of them were in the file already"_s;
    m_err << u")\n"_s;
    if (written.loss.any())
        m_err << cp932LossLine(written.loss) << u"\n"_s;
    m_err.flush();
    return ExportResult::Written;
}

// narute-cli cannot offer another file, so the records go where the user
// can pick them up, in the bytes the chosen file would have held.
void CliHost::keepUnsaved(const QString &fileName, const ExportContent &content, qint32 count)
{
    const QDir folder(QDir(m_dataFolder).filePath(u"unsaved"_s));
    QString reason;
    // An unset data folder is treated as a folder that cannot be made.
    if (m_dataFolder.isEmpty() || !folder.mkpath(u"."_s)) {
        reason = u"unsaved フォルダを作れません / cannot create the unsaved folder"_s;
    } else {
        QString path = folder.filePath(fileName);
        // An existing file is never overwritten here: the next free numbered name is used instead.
        if (QFileInfo::exists(path))
            path = unusedSibling(path);
        const ExportWriteResult kept = writeExport(path, m_format, content, false);
        if (kept.file.ok) {
            const QString shown = QDir::toNativeSeparators(path);
            m_err << u"ダウンロードしたデータ（"_s << count << u"件）は次のファイルに残しました: "_s
                  << shown << u"\nこのファイルを保存したい場所へコピーまたは移動してください。 / The "_s
                  << count << u" records were kept in "_s << shown
                  << u"; copy or move that file where you want it.\n"_s;
            return;
        }
        reason = kept.file.reason;
        folder.rmdir(folder.path()); // only when it stayed empty
    }
    m_err << u"ダウンロードしたデータを残せませんでした / the records could not be kept: "_s << reason << u"\n"_s;
}

void CliHost::Err_Report(const QString &description, const QString &tag, const QString &checkpoint,
                         const QString &url)
{
    closeProgress();
    // Each report is one line: the tag, the checkpoint in brackets, the description, then the URL
    // when there is one.
    m_err << u"エラー: "_s << tag << u" ["_s << checkpoint << u"] "_s << description;
    if (!url.isEmpty())
        m_err << u" "_s << url;
    m_err << u"\n"_s;
    m_err.flush();
}

} // namespace narute
