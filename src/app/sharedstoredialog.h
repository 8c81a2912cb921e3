#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QThread;

namespace narute {

// Section and key of the team's shared store in RBX_APP.ini: its address
// without a password, empty when only the local store is used.
inline constexpr QStringView kIniSharedStoreSection = u"SharedStore";
inline constexpr QStringView kIniSharedStoreAddressKey = u"Address";

// The remembered address of the shared store; empty when none is set.
QString rememberedSharedStore(const QString &dataFolder);

// "共有ストア": the address of the team's PostgreSQL store, remembered per
// user in the data folder's RBX_APP.ini. An empty address keeps the local
// store only. "接続テスト" connects on a thread of its own, so the window
// stays live while libpq waits for the server.
class SharedStoreDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SharedStoreDialog(const QString &dataFolder, QWidget *parent = nullptr);
    ~SharedStoreDialog() override;

    QLineEdit *addressEdit() const { return m_address; }
    QPushButton *testButton() const { return m_test; }
    QLabel *resultLabel() const { return m_result; }

    void accept() override;

private:
    void testConnection();
    void showResult(const QString &text, bool failed);

    QString m_dataFolder;
    QLineEdit *m_address;
    QPushButton *m_test;
    QLabel *m_result;
    QThread *m_thread = nullptr;
};

} // namespace narute
