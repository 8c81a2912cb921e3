/*
 * Builds and drives the download's progress window: four plain-text labels, three bars, two
 * stacked images that a timer swaps, a time label and a statistics label that stays hidden until a
 * run gives counts. openProgress resets and shows the window, the setters write to it without
 * showing it, and closeProgress stops the timer and hides it. Stop, the frame's close button and
 * Escape all lead to Cmd_Stop_Click. That method asks the prompter and, when a gate is set, holds
 * the run until the question is answered.
 */
#include "progressdialog.h"

#include "stopgate.h"

#include "base/prompt.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

// Half a second per animation frame. The same tick also refreshes the time label, so between the
// run's updates the shown time moves in half-second steps.
constexpr int kFrameMs = 500;

QLabel *makeImage(const QString &name, const QString &resource, QWidget *parent)
{
    auto *image = new QLabel(parent);
    image->setObjectName(name);
    image->setPixmap(QIcon(resource).pixmap(48, 48));
    // The label is fixed at the pixmap's size, so the layout does not shift when the two images
    // swap.
    image->setFixedSize(48, 48);
    return image;
}

} // namespace

ProgressDialog::ProgressDialog(Prompter &prompter, QWidget *parent)
    : QDialog(parent)
    , m_prompter(prompter)
    , m_image1(makeImage(u"Image1"_s, u":/narute/progress-1.svg"_s, this))
    , m_image2(makeImage(u"Image2"_s, u":/narute/progress-2.svg"_s, this))
    , m_time(new QLabel(this))
    , m_details(new QLabel(this))
    , m_stop(new QPushButton(u"中　　　断"_s, this))
    , m_timer(new QTimer(this))
{
    setObjectName(u"F10_RBX_STEP"_s);
    setWindowTitle(u"ダウンロード中・・・"_s);
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const QString names[4] = {u"lbl_info"_s, u"lbl_Base"_s, u"lbl_Step"_s, u"lbl_Count"_s};
    for (int i = 0; i < 4; ++i) {
        // Every label starts with the error text and keeps it until the run writes that label.
        m_labels[i] = new QLabel(u"エラーが発生しました。"_s, this);
        m_labels[i]->setObjectName(names[i]);
        m_labels[i]->setTextFormat(Qt::PlainText);
    }
    m_labels[0]->setWordWrap(true);
    // Room for two lines is kept, so a wrapped info text does not change the dialog's height.
    m_labels[0]->setMinimumHeight(m_labels[0]->fontMetrics().lineSpacing() * 2);
    for (int i = 0; i < 3; ++i) {
        m_bars[i] = new QProgressBar(this);
        m_bars[i]->setObjectName(u"PB"_s + QString::number(i));
        m_bars[i]->setTextVisible(false);
        m_bars[i]->setRange(0, 100);
    }
    m_stop->setObjectName(u"Cmd_Stop"_s);
    m_stop->setAutoDefault(false);
    m_stop->setMinimumWidth(140);

    auto *layout = new QGridLayout(this);
    layout->setHorizontalSpacing(10);
    auto *images = new QGridLayout;
    // Both images share the one cell of their own grid, so showing one and hiding the other swaps
    // them in place.
    images->addWidget(m_image1, 0, 0);
    images->addWidget(m_image2, 0, 0);
    layout->addLayout(images, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(m_labels[0], 0, 1, 1, 3);
    const QString captions[3] = {u"業種"_s, u"地域"_s, u"件数"_s};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(new QLabel(captions[i], this), 2 + i, 1);
        layout->addWidget(m_bars[i], 2 + i, 2);
        layout->addWidget(m_labels[1 + i], 2 + i, 3);
        // Wide enough for five digits on each side of the slash, so the bars keep their width as
        // counts grow.
        m_labels[1 + i]->setMinimumWidth(m_labels[1 + i]->fontMetrics().horizontalAdvance(u"00000/00000"_s));
        m_labels[1 + i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    layout->setColumnStretch(2, 1);
    layout->setColumnMinimumWidth(2, 300);
    m_time->setObjectName(u"lbl_Time"_s);
    m_time->setTextFormat(Qt::PlainText);
    layout->addWidget(m_time, 5, 1, 1, 3);
    m_details->setObjectName(u"lbl_Details"_s);
    m_details->setTextFormat(Qt::PlainText);
    m_details->setWordWrap(true);
    m_details->hide();
    layout->addWidget(m_details, 6, 1, 1, 3);
    layout->addWidget(m_stop, 7, 1, 1, 3, Qt::AlignHCenter);

    m_timer->setObjectName(u"Timer1"_s);
    m_timer->setInterval(kFrameMs);
    connect(m_timer, &QTimer::timeout, this, &ProgressDialog::Timer1_Timer);
    connect(m_stop, &QPushButton::clicked, this, [this] { Cmd_Stop_Click(); });
    m_image2->hide();
}

void ProgressDialog::setLabel(ProgressLabel label, const QString &text)
{
    m_labels[int(label)]->setText(text);
}

void ProgressDialog::setBar(ProgressBar bar, int maximum, int value)
{
    QProgressBar *b = m_bars[int(bar)];
    // A negative maximum becomes 0. For example, setBar(bar, 40, 55) gives a range of 0–40 with
    // value 40, and setBar(bar, -1, 3) gives 0–0 with value 0, which Qt draws as a busy bar.
    b->setRange(0, qMax(0, maximum));
    b->setValue(qBound(0, value, qMax(0, maximum)));
}

void ProgressDialog::setTimes(const RunTimes &times)
{
    // The run's times are taken as of now. showTimes adds the time elapsed since then, so the
    // label keeps counting between the run's updates.
    m_times = times;
    m_timesSince.start();
    showTimes();
}

void ProgressDialog::setStatistics(const RunStatistics &stats)
{
    m_details->setText(runStatisticsText(stats));
    m_details->show();
}

void ProgressDialog::showTimes()
{
    // The clock is invalid before the first setTimes and after closeProgress, so no stale time is
    // written once the run is over.
    if (m_timesSince.isValid())
        m_time->setText(runTimesText(m_times.advancedBy(m_timesSince.elapsed())));
}

void ProgressDialog::openProgress()
{
    m_image1->show();
    m_image2->hide();
    m_timer->start();
    // The counts of an earlier run are not this one's.
    m_details->clear();
    m_details->hide();
    for (QProgressBar *bar : m_bars)
        bar->show();
    show();
    raise();
}

void ProgressDialog::closeProgress()
{
    m_timer->stop();
    // With the clock invalidated, showTimes writes nothing until the next run's setTimes.
    m_timesSince.invalidate();
    hide();
}

void ProgressDialog::Timer1_Timer()
{
    // isVisibleTo is used instead of isVisible, so the swap still alternates while the dialog
    // itself is hidden, when isVisible would be false for both images.
    const bool first = m_image1->isVisibleTo(this);
    m_image1->setVisible(!first);
    m_image2->setVisible(first);
    showTimes();
}

bool ProgressDialog::Cmd_Stop_Click()
{
    // A second close request while the question is up is the same question.
    if (m_asking || (m_gate && !m_gate->holdRun()))
        return false;
    // m_asking is cleared right after the prompt returns, so a later click asks again. When the
    // gate's holdRun returns false, nothing is asked and false is returned.
    m_asking = true;
    const bool yes = m_prompter.prompt(Prompt{u"ダウンロード処理を中断しますか？"_s, u"ダウンロード処理中断"_s,
                                              PromptIcon::Question, PromptButtons::YesNo});
    m_asking = false;
    // The stop is requested before the run is let go, so it is the first
    // thing the run finds.
    if (yes) {
        Q_EMIT stopRequested();
        closeProgress();
    }
    // The gate is released whatever the answer, so after No the run goes on from where it was
    // held.
    if (m_gate)
        m_gate->releaseRun();
    return yes;
}

void ProgressDialog::closeEvent(QCloseEvent *event)
{
    // The run closes the dialog by hiding it; a close from the frame is a
    // request to stop.
    event->ignore();
    // A hidden dialog is not asked about, so a frame close after the run has ended changes
    // nothing.
    if (isVisible())
        Cmd_Stop_Click();
}

void ProgressDialog::reject()
{
    // Escape comes here. QDialog::reject is never called, so the dialog does not close itself;
    // only closeProgress hides it.
    if (isVisible())
        Cmd_Stop_Click();
}

} // namespace narute
