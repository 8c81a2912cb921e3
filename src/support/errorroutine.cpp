#include "errorroutine.h"

#include "downloadcontext.h"
#include "errorreportdialog.h"

#include <QApplication>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace narute {

ErrorRoutine::ErrorRoutine(QWidget *owner, std::function<ErrorWindowState()> state,
                           std::function<void()> enterErrorState, Prompter &prompter)
    : m_owner(owner)
    , m_state(std::move(state))
    , m_enterErrorState(std::move(enterErrorState))
    , m_prompter(prompter)
    , m_runDialog([](ErrorReportDialog &dialog) { dialog.exec(); })
{
}

QString ErrorRoutine::errorBannerText()
{
    // Two lines; a label breaks its text at a line feed.
    return u"エラー発生しました。\nプログラムを終了してください。"_s;
}

void ErrorRoutine::Err_Report(const QString &description, const QString &tag, const QString &checkpoint,
                              const QString &url)
{
    if (m_reported)
        return;
    // The routine is the last resort of every handler: whatever goes wrong
    // in here must not travel back into the handler that called it.
    try {
        const ErrorWindowState state = m_state();
        if (!state.panelEnabled)
            return;
        m_reported = true;

        ErrorReport report;
        report.Err_Description = description;
        report.Err_Proc = tag;
        report.Err_Proc_Sub = checkpoint;
        report.Err_Date = QDateTime::currentDateTime().toString(u"yyyy/MM/dd HH:mm:ss"_s);
        report.Err_URL = url;
        if (state.windowVisible)
            report.Down_Data = downloadContextText(state.conditions);
        report.DownCnt_Nomal = QString::number(state.downCntNormal);
        report.DownCnt_High = QString::number(state.downCntHigh);

        ErrorReportDialog dialog(m_prompter, m_owner.data());
        dialog.setReport(report);
        dialog.sender().setProxy(ProxySetting{state.conditions.useProxy, state.conditions.proxy});
        // A download may have left the busy pointer on.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        m_runDialog(dialog);

        m_enterErrorState();
    } catch (...) {
        m_reported = true;
    }
}

} // namespace narute
