#pragma once

#include "errorreport.h"
#include "errorreportsender.h"
#include "base/prompt.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace narute {

// F20_RBX_MSGBOX: tells the user that an error occurred, shows what a report
// would carry, and sends it only when the user presses Cmd_OK. A report that
// arrived is confirmed with "エラー情報を送信しました。ご協力ありがとうございました。"
// and closes the dialog; a failed post leaves it open with the reason, so
// the user can try again or close it with Cmd_Cancel.
class ErrorReportDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit ErrorReportDialog(Prompter &prompter, QWidget *parent = nullptr);
    ~ErrorReportDialog() override;

    // Fills the nine value labels.
    void setReport(const ErrorReport &report);
    // What the labels hold, as it would be sent.
    ErrorReport report() const;

    ErrorReportSender &sender() { return m_sender; }

    void Cmd_OK_Click();
    void Cmd_Cancel_Click();

    // The close box and Escape act as Cmd_Cancel; a post under way is dropped.
    void reject() override;

private:
    QLabel *addValueRow(const QString &objectName, const QString &caption);
    void onSent(bool ok, const QString &reason);
    // The busy pointer while a post is under way.
    void setBusy(bool busy);

    Prompter &m_prompter;
    ErrorReportSender m_sender;
    QWidget *m_details = nullptr;
    QLabel *m_description = nullptr;
    QLabel *m_proc = nullptr;
    QLabel *m_procSub = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_url = nullptr;
    QLabel *m_downData = nullptr;
    QLabel *m_countNormal = nullptr;
    QLabel *m_countHigh = nullptr;
    QLabel *m_history = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_busy = false;
};

} // namespace narute
