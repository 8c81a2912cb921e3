/*
 * Builds the communication settings dialog and keeps its controls in step with the values in
 * force. The constructor builds the widgets, then Set_Net_Info checks one mode button and one
 * proxy button. Opt_Pro_Click fills or empties the name box as the proxy choice changes.
 * Cmd_Close_Click validates and saves, and it is the only path that sets m_closing and accepts. An
 * event filter on every option button and on the name box turns Enter into a move to the next
 * control and marks the focused row by colouring its label and, for the name box, its background.
 */
#include "netinfodialog.h"

#include "support/programinfo.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

const QColor kLabelColour(64, 64, 64);
const QColor kFocusLabelColour(255, 0, 0);
const QColor kDisabledBox(224, 224, 224);
const QColor kEnabledBox(255, 255, 255);
const QColor kFocusBox(255, 255, 192);

// Plain-text format keeps captions from being read as rich text. Every label starts in the
// unfocused grey, which setLabelColour later switches.
QLabel *newLabel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kLabelColour);
    label->setPalette(palette);
    return label;
}

QRadioButton *newOption(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(objectName);
    return button;
}

// Sets every button of the group off, which an exclusive group refuses.
void clearGroup(QButtonGroup *group)
{
    group->setExclusive(false);
    for (QAbstractButton *button : group->buttons())
        button->setChecked(false);
    // Exclusivity is turned back on so that a user's click still leaves only one button checked.
    group->setExclusive(true);
}

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    // The main Return key and the keypad Enter key both count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

NetInfoDialog::NetInfoDialog(const NetworkSettings &current, Prompter &prompter, QWidget *parent)
    : QDialog(parent)
    , m_current(current)
    , m_prompter(prompter)
{
    setObjectName(u"F30_Net_Info"_s);
    setWindowTitle(productTitle() + u"　通信設定"_s);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildControls();

    // Both groups are cleared and the name box greyed, so each control is in a known state before
    // Set_Net_Info checks one button in each group.
    clearGroup(m_types);
    clearGroup(m_proxies);
    setNameBox(QString(), false);
    Set_Net_Info();
}

void NetInfoDialog::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);

    auto *title = newLabel(u"lbl_title"_s, u"通信設定"_s, this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(1, 1);

    m_typeLabel = newLabel(u"Lbl_type"_s, u"通信モード"_s, this);
    m_types = new QButtonGroup(this);
    auto *typeRow = new QHBoxLayout;
    typeRow->setSpacing(24);
    // Button ids are indices into kNetModes: netModeIndex maps a mode to its button, and checkedId
    // maps a button back to a mode in Cmd_Close_Click.
    for (int i = 0; i < int(std::size(kNetModes)); ++i) {
        QRadioButton *button = newOption(u"Opt_Type_%1"_s.arg(i), netModeCaption(kNetModes[i]), this);
        m_types->addButton(button, i);
        typeRow->addWidget(button);
        button->installEventFilter(this);
    }
    typeRow->addStretch(1);
    grid->addWidget(m_typeLabel, 0, 0);
    grid->addLayout(typeRow, 0, 1);
    grid->addWidget(newLabel(u"lbl_type_info"_s, u"（モード Aで接続できない場合は、モード B、Cをご指定ください）"_s, this),
                    1, 1);

    m_proxyLabel = newLabel(u"Lbl_Pro"_s, u"プロキシサーバ"_s, this);
    m_proxies = new QButtonGroup(this);
    auto *proxyRow = new QHBoxLayout;
    proxyRow->setSpacing(24);
    const QStringList proxyCaptions = {u"指定なし"_s, u"指定する"_s};
    // Id 0 is 指定なし and id 1 is 指定する; Opt_Pro_Click, Set_Net_Info and Cmd_Close_Click all test
    // these ids.
    for (int i = 0; i < proxyCaptions.size(); ++i) {
        QRadioButton *button = newOption(u"Opt_Pro_%1"_s.arg(i), proxyCaptions[i], this);
        m_proxies->addButton(button, i);
        proxyRow->addWidget(button);
        button->installEventFilter(this);
    }
    proxyRow->addStretch(1);
    grid->addWidget(m_proxyLabel, 2, 0);
    grid->addLayout(proxyRow, 2, 1);

    m_proxyNameLabel = newLabel(u"Lbl_Pro_Name"_s, u"プロキシサーバ名"_s, this);
    m_proxyName = new QLineEdit(this);
    m_proxyName->setObjectName(u"Txt_Pro"_s);
    m_proxyName->setMinimumWidth(320);
    m_proxyName->installEventFilter(this);
    grid->addWidget(m_proxyNameLabel, 3, 0);
    grid->addWidget(m_proxyName, 3, 1);
    grid->addWidget(newLabel(u"Lbl_Pro_INFO"_s,
                             u"（ポートを指定する場合は、サーバ名の後に\":xx\"と認指定してください。）"_s, this),
                    4, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_close = new QPushButton(u"閉じる"_s, this);
    m_close->setObjectName(u"Cmd_Close"_s);
    m_close->setMinimumSize(120, 32);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // Tab moves through the mode buttons, then the proxy buttons, then the name box, then 閉じる.
    // focusNextChild on Enter follows this same chain.
    setTabOrder(m_types->button(0), m_types->button(1));
    setTabOrder(m_types->button(1), m_types->button(2));
    setTabOrder(m_types->button(2), m_proxies->button(0));
    setTabOrder(m_proxies->button(0), m_proxies->button(1));
    setTabOrder(m_proxies->button(1), m_proxyName);
    setTabOrder(m_proxyName, m_close);

    // idClicked is emitted on clicks and not on setChecked, so Set_Net_Info checking a button does
    // not run Opt_Pro_Click.
    connect(m_proxies, &QButtonGroup::idClicked, this, &NetInfoDialog::Opt_Pro_Click);
    connect(m_close, &QPushButton::clicked, this, &NetInfoDialog::Cmd_Close_Click);
}

void NetInfoDialog::Set_Net_Info()
{
    clearGroup(m_types);
    m_types->button(netModeIndex(m_current.NET_Mode))->setChecked(true);

    clearGroup(m_proxies);
    // The stored name is shown only when the proxy flag is set. Otherwise the box is emptied,
    // while m_current keeps the name for Opt_Pro_Click.
    if (m_current.NET_ProxyFlg) {
        m_proxies->button(1)->setChecked(true);
        setNameBox(m_current.NET_Proxy, true);
    } else {
        m_proxies->button(0)->setChecked(true);
        setNameBox(QString(), false);
    }
}

void NetInfoDialog::Opt_Pro_Click(int index)
{
    // Choosing 指定する again brings back m_current.NET_Proxy, not text typed before switching away,
    // because choosing 指定なし emptied the box.
    if (index == 0)
        setNameBox(QString(), false);
    else
        setNameBox(m_current.NET_Proxy, true);
}

void NetInfoDialog::Cmd_Close_Click()
{
    // A group with nothing checked falls back to mode A and 指定なし, so checkedId below is never
    // negative.
    if (m_types->checkedId() < 0)
        m_types->button(netModeIndex(NetMode::A))->setChecked(true);
    if (m_proxies->checkedId() < 0)
        m_proxies->button(0)->setChecked(true);

    const bool useProxy = m_proxies->checkedId() == 1;
    // The name is trimmed, so a box holding only spaces counts as empty; the dialog then stays
    // open with focus on the box.
    const QString name = useProxy ? m_proxyName->text().trimmed() : QString();
    if (useProxy && name.isEmpty()) {
        m_prompter.prompt(Prompt{u"プロキシサーバ名が指定されてません。"_s, productTitle(), PromptIcon::Exclamation,
                                 PromptButtons::Ok});
        m_proxyName->setFocus(Qt::OtherFocusReason);
        return;
    }

    // m_current is replaced before saving, so settings() returns the new values even when the save
    // fails.
    m_current = NetworkSettings{kNetModes[m_types->checkedId()], useProxy, name};
    // The values apply from the next request whether or not the store
    // takes them; the user is told when they will not outlive the program.
    if (!m_current.save()) {
        m_prompter.prompt(Prompt{u"通信設定を保存できませんでした。\r\nこの設定はプログラムを終了するまで有効です。"_s,
                                 productTitle(), PromptIcon::Exclamation, PromptButtons::Ok});
    }
    // m_closing is set only here, so closeEvent refuses a close from the window's close box until
    // 閉じる has accepted the values.
    m_closing = true;
    accept();
}

void NetInfoDialog::reject()
{
    // Escape lands here; only 閉じる closes the dialog.
}

void NetInfoDialog::closeEvent(QCloseEvent *event)
{
    // A close request is accepted only after Cmd_Close_Click has run to the end.
    if (m_closing)
        event->accept();
    else
        event->ignore();
}

bool NetInfoDialog::eventFilter(QObject *watched, QEvent *event)
{
    // While a filtered control has focus, Enter is consumed here, so it never reaches the control
    // or the dialog's default button and only moves focus on.
    if (isEnterKey(event)) {
        focusNextChild();
        return true;
    }
    const bool focusIn = event->type() == QEvent::FocusIn;
    // Every event other than an Enter key press or a focus change passes on unchanged.
    if (!focusIn && event->type() != QEvent::FocusOut)
        return QDialog::eventFilter(watched, event);

    if (watched == m_proxyName) {
        // A greyed or read-only box keeps its colours, so the disabled grey set by setNameBox is
        // not overwritten on focus changes.
        if (m_proxyName->isEnabled() && !m_proxyName->isReadOnly()) {
            if (focusIn)
                m_proxyName->selectAll();
            setNameBoxBackground(focusIn ? kFocusBox : kEnabledBox);
            setLabelColour(m_proxyNameLabel, focusIn);
        }
    } else if (auto *button = qobject_cast<QAbstractButton *>(watched); button && button->isEnabled()
               && button->isVisible()) {
        // QButtonGroup::id gives -1 for a button outside m_types. Any other filtered button
        // belongs to m_proxies, so the proxy row's label is the one coloured.
        setLabelColour(m_types->id(button) >= 0 ? m_typeLabel : m_proxyLabel, focusIn);
    }
    return QDialog::eventFilter(watched, event);
}

void NetInfoDialog::setNameBox(const QString &text, bool enabled)
{
    // Text, enabled state and background change together, so the box's colour always matches
    // whether it can be edited.
    m_proxyName->setText(text);
    m_proxyName->setEnabled(enabled);
    setNameBoxBackground(enabled ? kEnabledBox : kDisabledBox);
}

void NetInfoDialog::setLabelColour(QLabel *label, bool focused)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, focused ? kFocusLabelColour : kLabelColour);
    label->setPalette(palette);
}

void NetInfoDialog::setNameBoxBackground(const QColor &colour)
{
    QPalette palette = m_proxyName->palette();
    // QPalette::Base is the colour behind a line edit's text.
    palette.setColor(QPalette::Base, colour);
    m_proxyName->setPalette(palette);
}

} // namespace narute
