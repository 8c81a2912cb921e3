#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QThread;

namespace narute {

enum class TeamExclusionAction;

// Section and key of the team's shared store in RBX_APP.ini: its address
// without a password, empty when only the local store is used.
inline constexpr QStringView kIniSharedStoreSection = u"SharedStore";
inline constexpr QStringView kIniSharedStoreAddressKey = u"Address";

// The remembered address of the shared store; empty when none is set.
QString rememberedSharedStore(const QString &dataFolder);

// "共有ストア": the address of the team's PostgreSQL store, remembered per
// user in the data folder's RBX_APP.ini. An empty address keeps the local
// store only. "接続テスト" connects on a thread of its own, so the window
// stays live while libpq waits for the server. "チームの除外リストに登録…" and
// "チームの除外リストから取り消す…" send a customer file's entries to the
// store at the address shown, on such a thread too.
class SharedStoreDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SharedStoreDialog(const QString &dataFolder, QWidget *parent = nullptr);
    ~SharedStoreDialog() override;

    QLineEdit *addressEdit() const { return m_address; }
    QPushButton *testButton() const { return m_test; }
    QLabel *resultLabel() const { return m_result; }
    QPushButton *publishButton() const { return m_publish; }
    QPushButton *withdrawButton() const { return m_withdraw; }

    // Picks the customer file; empty when the user cancels. A file dialog
    // unless set.
    using FileChooser = std::function<QString(QWidget *parent)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    void accept() override;

private:
    void testConnection();
    void sendExclusionFile(TeamExclusionAction action);
    // Runs work on a thread of its own, with the buttons disabled, and
    // shows the words it returns (failed: in red).
    void runOffThread(std::function<std::pair<QString, bool>()> work);
    void showResult(const QString &text, bool failed);

    QString m_dataFolder;
    QLineEdit *m_address;
    QPushButton *m_test;
    QPushButton *m_publish;
    QPushButton *m_withdraw;
    QLabel *m_result;
    FileChooser m_chooseFile;
    QThread *m_thread = nullptr;
};

} // namespace narute
