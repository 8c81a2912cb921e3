/*
 * Builds the modal error-report dialog: a warning heading, a scrolled form of value labels filled
 * by setReport, and the OK and Cancel buttons. OK reads the labels back through report(), turns
 * them into form fields and hands them to the owned sender. The sender's finished signal comes
 * back to onSent, which either thanks the user through the prompter and accepts, or shows the
 * reason in red and turns OK back on. Cancel, Escape and the close box all go through reject,
 * which drops a post under way; the busy cursor is pushed while posting and popped on each way
 * out.
 */
#include "errorreportdialog.h"

#include "plainlabel.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {

ErrorReportDialog::ErrorReportDialog(Prompter &prompter, QWidget *parent)
    : QDialog(parent)
    , m_prompter(prompter)
{
    setObjectName(u"F20_RBX_MSGBOX"_s);
    setWindowTitle(u"エラーが発生しました"_s);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);

    auto *head = new QHBoxLayout;
    auto *icon = new QLabel(this);
    // Uses the style's message-box icon size and warning pixmap, so the icon matches the
    // platform's own message boxes.
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);
    head->addWidget(icon);
    auto *headTexts = new QVBoxLayout;
    auto *title = wrappedPlainLabel(u"エラーが発生しました。"_s, this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    title->setFont(titleFont);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(192, 0, 0));
    title->setPalette(titlePalette);
    headTexts->addWidget(title);
    headTexts->addWidget(wrappedPlainLabel(u"ご迷惑をお掛けして大変申し訳ございません。"_s, this));
    head->addLayout(headTexts, 1);
    layout->addLayout(head);

    auto *group = new QGroupBox(u"送信するエラー情報"_s, this);
    auto *groupLayout = new QVBoxLayout(group);
    auto *scroll = new QScrollArea(group);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(200);
    // m_details must have its QFormLayout before any addValueRow call, because addValueRow finds
    // the form through m_details->layout().
    m_details = new QWidget(scroll);
    auto *form = new QFormLayout(m_details);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    scroll->setWidget(m_details);
    groupLayout->addWidget(scroll);
    layout->addWidget(group, 1);

    // The rows appear in this order, which is also the order in which report() reads them back.
    m_description = addValueRow(u"lbl_Err_Description"_s, u"エラー内容"_s);
    m_proc = addValueRow(u"lbl_Err_Proc"_s, u"発生箇所"_s);
    m_procSub = addValueRow(u"lbl_Err_Proc_Sub"_s, u"処理段階"_s);
    m_date = addValueRow(u"lbl_Err_Date"_s, u"発生日時"_s);
    m_url = addValueRow(u"lbl_Err_URL"_s, u"処理中のURL"_s);
    m_downData = addValueRow(u"lbl_Down_Data"_s, u"検索条件"_s);
    m_countNormal = addValueRow(u"lbl_DownCnt_Nomal"_s, u"ダウンロード回数（通常）"_s);
    m_countHigh = addValueRow(u"lbl_DownCnt_High"_s, u"ダウンロード回数（高速）"_s);
    // Always sent empty, so it takes no room on screen.
    m_history = wrappedPlainLabel(QString(), m_details);
    // The label stays outside the form, so no caption row shows, but report() still reads its
    // text.
    m_history->setObjectName(u"lbl_Rireki_Data"_s);
    m_history->hide();

    layout->addWidget(wrappedPlainLabel(u"OKボタンで、エラー情報を送信します。"_s, this));
    layout->addWidget(wrappedPlainLabel(u"エラーの内容、発生状況を送信してもよろしいですか？"_s, this));

    // Hidden until a post starts or fails.
    m_status = wrappedPlainLabel(QString(), this);
    m_status->setObjectName(u"lbl_Send_Status"_s);
    m_status->hide();
    layout->addWidget(m_status);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(u"O　K　（送信）"_s, this);
    m_ok->setObjectName(u"Cmd_OK"_s);
    m_cancel = new QPushButton(u"キャンセル（送信しない）"_s, this);
    m_cancel->setObjectName(u"Cmd_Cancel"_s);
    for (QPushButton *button : {m_ok, m_cancel}) {
        button->setMinimumSize(180, 32);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &ErrorReportDialog::Cmd_OK_Click);
    connect(m_cancel, &QPushButton::clicked, this, &ErrorReportDialog::Cmd_Cancel_Click);
    // The sender is a member, so it is destroyed with the dialog; its destructor cancels any post,
    // and no finished signal comes afterwards.
    connect(&m_sender, &ErrorReportSender::finished, this, &ErrorReportDialog::onSent);

    resize(600, 520);
}

ErrorReportDialog::~ErrorReportDialog()
{
    // If the dialog goes away during a post, this pops the cursor that setBusy(true) pushed, which
    // would otherwise stay on the override stack.
    setBusy(false);
}

// Adds a caption and a selectable, wrapping value label as one form row and returns the value
// label. Captions do not wrap, so the caption column keeps its width.
QLabel *ErrorReportDialog::addValueRow(const QString &objectName, const QString &caption)
{
    auto *value = wrappedPlainLabel(QString(), m_details);
    value->setObjectName(objectName);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The static_cast relies on the constructor having given m_details a QFormLayout.
    auto *form = static_cast<QFormLayout *>(m_details->layout());
    auto *captionLabel = wrappedPlainLabel(caption + u"："_s, m_details);
    captionLabel->setWordWrap(false);
    form->addRow(captionLabel, value);
    return value;
}

void ErrorReportDialog::setReport(const ErrorReport &report)
{
    m_description->setText(report.Err_Description);
    m_proc->setText(report.Err_Proc);
    m_procSub->setText(report.Err_Proc_Sub);
    m_date->setText(report.Err_Date);
    m_url->setText(report.Err_URL);
    // The label shows the seven lines; the report keeps their CR LF.
    m_downData->setText(report.Down_Data);
    m_countNormal->setText(report.DownCnt_Nomal);
    m_countHigh->setText(report.DownCnt_High);
    m_history->setText(report.Rireki_Data);
}

ErrorReport ErrorReportDialog::report() const
{
    // The initializer order must follow ErrorReport's member order, from Err_Description through
    // Rireki_Data.
    return ErrorReport{m_description->text(), m_proc->text(),      m_procSub->text(),
                       m_date->text(),        m_url->text(),       m_downData->text(),
                       m_countNormal->text(), m_countHigh->text(), m_history->text()};
}

void ErrorReportDialog::Cmd_OK_Click()
{
    // A second click during a post is ignored, and OK also stays disabled until onSent.
    if (m_sender.isSending())
        return;
    m_ok->setEnabled(false);
    // Clears the red style that an earlier failed attempt left.
    m_status->setStyleSheet(QString());
    m_status->setText(u"エラー情報を送信しています。しばらくお待ちください。"_s);
    m_status->show();
    setBusy(true);
    // Sends what the labels show, not a separately kept copy of the report.
    m_sender.send(errorReportFields(report()));
}

void ErrorReportDialog::Cmd_Cancel_Click()
{
    reject();
}

void ErrorReportDialog::reject()
{
    // cancel cuts the reply's signals before aborting, so onSent is not called for a dropped post.
    m_sender.cancel();
    setBusy(false);
    QDialog::reject();
}

void ErrorReportDialog::setBusy(bool busy)
{
    // Keeps pushes and pops paired: QApplication's override cursors form a stack, so a second push
    // would need a second pop.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void ErrorReportDialog::onSent(bool ok, const QString &reason)
{
    // The cursor is restored before the prompt, so the result message does not show the busy
    // pointer.
    setBusy(false);
    if (ok) {
        m_status->hide();
        m_prompter.prompt(Prompt{u"エラー情報を送信しました。ご協力ありがとうございました。"_s,
                                 u"エラー情報送信終了"_s, PromptIcon::Information, PromptButtons::Ok});
        // The dialog is accepted only after the prompt call returns.
        accept();
        return;
    }
    m_status->setStyleSheet(u"color: rgb(192, 0, 0);"_s);
    m_status->setText(u"エラー情報を送信できませんでした。（"_s + reason + u"）\n"_s
                      + u"もう一度送信するか、「キャンセル（送信しない）」で閉じてください。"_s);
    // OK comes back on so the user can retry; the red reason stays visible meanwhile.
    m_ok->setEnabled(true);
}

} // namespace narute
