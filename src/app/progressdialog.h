#pragma once

#include "harvest/runhost.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace narute {

class Prompter;
class StopGate;

// F10_RBX_STEP, the window shown while a download runs: what is being
// read, how far the run is through categories, municipalities and records,
// a two-frame animation, the elapsed time with an estimate of the time left
// (lbl_Time, running on between the run's updates), the run's counts
// (lbl_Details, once the run gave any), and Stop. Closing it
// through the window frame or Escape asks the same question as Stop. With a
// gate, the run is held still while the question is open.
class ProgressDialog : public QDialog
{
    Q_OBJECT

public:
    ProgressDialog(Prompter &prompter, QWidget *parent = nullptr);

    void setStopGate(StopGate *gate) { m_gate = gate; }

    // Never shows the dialog: writes after a stop must not reopen it.
    void setLabel(ProgressLabel label, const QString &text);
    void setBar(ProgressBar bar, int maximum, int value);
    void setTimes(const RunTimes &times);
    void setStatistics(const RunStatistics &stats);

    // The stop question; true when it was answered Yes.
    bool Cmd_Stop_Click();
    void Timer1_Timer();

    // Starts the animation and shows the dialog (modeless).
    void openProgress();
    // The run is over: stops the animation and hides the dialog.
    void closeProgress();

Q_SIGNALS:
    // Stop was confirmed.
    void stopRequested();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void showTimes();

    Prompter &m_prompter;
    StopGate *m_gate = nullptr;
    QLabel *m_labels[4];
    QProgressBar *m_bars[3];
    QLabel *m_image1;
    QLabel *m_image2;
    QLabel *m_time;
    QLabel *m_details;
    RunTimes m_times;
    QElapsedTimer m_timesSince; // since m_times came
    QPushButton *m_stop;
    QTimer *m_timer;
    bool m_asking = false;
};

} // namespace narute
