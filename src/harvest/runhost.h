#pragma once

#include "base/columnset.h"
#include "base/prompt.h"
#include "extract/recordsource.h"
#include "output/exportwriter.h"
#include "runstatistics.h"
#include "runtimes.h"

#include <QList>
#include <QString>

namespace narute {

// The labels and bars of the progress dialog.
enum class ProgressLabel { Info, Base, Step, Count }; // lbl_info, lbl_Base, lbl_Step, lbl_Count
enum class ProgressBar { Pass, Area, Record };        // PB0, PB1, PB2

// The finished run's records for the export.
struct RunExport
{
    RecordSource records;   // in the order they were kept
    ColumnSet columns;
    bool withTitle = false; // 項目名を出力する
    QString prefecture;
    QString searchValue;    // the keyword, the name or the middle category
    qint32 count = 0;
    // How the records reach the file: with the journal told before and
    // after (see journaledWriter); writeExport when empty.
    ExportWriter write;

    // A workbook's sheet is named like the proposed file: condition and
    // prefecture.
    QString sheetTitle() const { return searchValue.trimmed() + u'_' + prefecture.trimmed(); }
};

// What came of offering the records for saving.
enum class ExportResult { Written, Cancelled, Failed };

// What a download needs from whoever drives it: the progress dialog, the
// run log, message boxes, the pauses, the CSV export and the error routine.
// The window implements it over a worker thread, the CLI on the terminal,
// tests by recording every call.
class RunHost : public Prompter
{
public:
    virtual void openProgress() = 0;
    virtual void closeProgress() = 0;
    virtual void setLabel(ProgressLabel label, const QString &text) = 0;
    virtual void setBar(ProgressBar bar, int maximum, int value) = 0;
    // The elapsed time and the estimate of the time left, as of now; the
    // shown times run on from them until the next call.
    virtual void setTimes(const RunTimes &times) { (void)times; }
    // The run's counts, after every request and every area.
    virtual void setStatistics(const RunStatistics &stats) { (void)stats; }

    // One line of the run log.
    virtual void appendLog(const QString &line) = 0;

    // A blocking pause; may end early once a stop is requested.
    virtual void pause(int milliseconds) = 0;
    // Lets a stop request in, between steps.
    virtual void yieldPoint() {}
    virtual void setBusy(bool busy) { (void)busy; }

    // Lets the user save the records (the save dialog, or the CLI's --out).
    // Failed means the records could not be saved where the user wanted
    // them; the window never fails, it offers the dialog again.
    virtual ExportResult exportCsv(const RunExport &run) = 0;
    // The file the last export wrote, when the user chose it there (the
    // window's save dialog); empty otherwise.
    virtual QString exportedPath() const { return QString(); }

    // The history file gained an entry.
    virtual void historyChanged() {}

    // The common error routine; silent while a download runs.
    virtual void Err_Report(const QString &description, const QString &tag, const QString &checkpoint,
                            const QString &url) = 0;
};

} // namespace narute
