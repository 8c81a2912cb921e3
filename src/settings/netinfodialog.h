#pragma once

#include "base/prompt.h"
#include "settings/networksettings.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace narute {

// F30_Net_Info: the communication mode (A, B, C) and the proxy choice. Shows
// the values in force, lets the user change them, and on 閉じる checks the
// proxy name, saves the three values to the per-user store and closes. It
// closes through 閉じる only; the close box and Escape are refused.
class NetInfoDialog final : public QDialog
{
    Q_OBJECT

public:
    // current: the values in force (NET_Mode, NET_ProxyFlg, NET_Proxy).
    NetInfoDialog(const NetworkSettings &current, Prompter &prompter, QWidget *parent = nullptr);

    // The values in force: the chosen ones once 閉じる has accepted them,
    // the values given to the constructor until then.
    NetworkSettings settings() const { return m_current; }

    // Shows the values in force.
    void Set_Net_Info();
    // 指定なし (0) empties and greys the name box; 指定する (1) shows the
    // last stored name in a white, enabled box.
    void Opt_Pro_Click(int index);
    // Validates, stores and closes; a proxy without a name is refused.
    void Cmd_Close_Click();

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void setNameBox(const QString &text, bool enabled);
    void setLabelColour(QLabel *label, bool focused);
    void setNameBoxBackground(const QColor &colour);

    NetworkSettings m_current;
    Prompter &m_prompter;
    bool m_closing = false;

    QLabel *m_typeLabel = nullptr;       // Lbl_type
    QLabel *m_proxyLabel = nullptr;      // Lbl_Pro
    QLabel *m_proxyNameLabel = nullptr;  // Lbl_Pro_Name
    QButtonGroup *m_types = nullptr;     // Opt_Type(0..2)
    QButtonGroup *m_proxies = nullptr;   // Opt_Pro(0..1)
    QLineEdit *m_proxyName = nullptr;    // Txt_Pro
    QPushButton *m_close = nullptr;      // Cmd_Close
};

} // namespace narute
