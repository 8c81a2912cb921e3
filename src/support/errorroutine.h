#pragma once

#include "base/prompt.h"
#include "base/searchconditions.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace narute {

class ErrorReportDialog;

// What the error routine reads from the main window at the moment of an
// error.
struct ErrorWindowState
{
    bool panelEnabled = true;   // Pic1: off while a download runs or after an error
    bool windowVisible = false; // false during start-up
    SearchConditions conditions;
    qint32 downCntNormal = 0;   // DownCnt_Nomal
    qint32 downCntHigh = 0;     // DownCnt_High
};

// Err_Report for one main window: shows the first unexpected error of the
// program run in F20_RBX_MSGBOX, lets the user send it, and then puts the
// window into its error state.
class ErrorRoutine
{
public:
    // Runs the filled, modal report dialog and returns when it has closed.
    using DialogRunner = std::function<void(ErrorReportDialog &)>;

    // owner: the dialog's parent. state: read at every report. enterErrorState:
    // shows lbl_ERR (errorBannerText()) and disables Pic1. prompter: the
    // dialog's message boxes.
    ErrorRoutine(QWidget *owner, std::function<ErrorWindowState()> state, std::function<void()> enterErrorState,
                 Prompter &prompter);

    // Reports nothing while the panel is disabled (a download runs, or an
    // error was shown) and nothing after the first report of the run, also
    // when called again from inside a report. Otherwise fills the dialog
    // (the download context only while the window is visible, else empty),
    // puts the mouse pointer back to the arrow, runs the dialog, and calls
    // enterErrorState. Never throws.
    void Err_Report(const QString &description, const QString &tag, const QString &checkpoint,
                    const QString &url);

    // Tests replace how the dialog is run (the default is exec()).
    void setDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }

    bool hasReported() const { return m_reported; }

    // The text of lbl_ERR in the error state: "エラー発生しました。" and
    // "プログラムを終了してください。" on two lines.
    static QString errorBannerText();

private:
    QPointer<QWidget> m_owner;
    std::function<ErrorWindowState()> m_state;
    std::function<void()> m_enterErrorState;
    Prompter &m_prompter;
    DialogRunner m_runDialog;
    bool m_reported = false;
};

} // namespace narute
