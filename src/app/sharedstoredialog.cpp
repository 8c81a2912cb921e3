#include "sharedstoredialog.h"

#include "settings/settingsfile.h"
#include "store/sharedstore.h"
#include "store/sharedstoretexts.h"
#include "store/storeaddress.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr int kIniAddressSize = 4096;

// Bracketed title and the reason, as narute-cli's --store-check says it.
QString connectFailure(const FileWriteResult &opened)
{
    return u"【"_s + kSharedStoreTitle.toString() + u"】"_s + sharedStoreConnectFailureText(opened);
}

} // namespace

QString rememberedSharedStore(const QString &dataFolder)
{
    return Ini_Read(kIniSharedStoreSection, kIniSharedStoreAddressKey, dataFolder, QString(), kIniAddressSize)
        .trimmed();
}

SharedStoreDialog::SharedStoreDialog(const QString &dataFolder, QWidget *parent)
    : QDialog(parent)
    , m_dataFolder(dataFolder)
    , m_address(new QLineEdit(this))
    , m_test(new QPushButton(u"接続テスト"_s, this))
    , m_result(new QLabel(this))
{
    setObjectName(u"SharedStoreDialog"_s);
    setWindowTitle(kSharedStoreTitle.toString());
    auto *layout = new QVBoxLayout(this);
    // The answer of a test may be several lines long: the dialog grows to it.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto *form = new QFormLayout;
    m_address->setObjectName(u"Txt_StoreAddress"_s);
    m_address->setPlaceholderText(u"空欄なら使わない（この端末の保存済み掲載だけ）"_s);
    m_address->setMinimumWidth(420);
    m_address->setText(rememberedSharedStore(dataFolder));
    form->addRow(u"アドレス"_s, m_address);
    layout->addLayout(form);
    auto *note = new QLabel(u"例: postgresql://ユーザー@ホスト:5432/データベース?sslmode=verify-full&sslrootcert=…\n"
                            u"パスワードはここに書きません。~/.pgpass、サービスファイル（PGSERVICE）\n"
                            u"または環境変数 PGPASSWORD から読まれます。"_s,
                            this);
    layout->addWidget(note);
    auto *testRow = new QHBoxLayout;
    m_test->setObjectName(u"Cmd_StoreTest"_s);
    m_test->setAutoDefault(false);
    testRow->addWidget(m_test);
    testRow->addStretch();
    layout->addLayout(testRow);
    m_result->setObjectName(u"lbl_StoreTest"_s);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_result);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &SharedStoreDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SharedStoreDialog::reject);
    connect(m_test, &QPushButton::clicked, this, &SharedStoreDialog::testConnection);
}

SharedStoreDialog::~SharedStoreDialog()
{
    // The check ends within libpq's connect_timeout; its thread must not
    // outlive the dialog it reports to.
    if (m_thread)
        m_thread->wait();
}

void SharedStoreDialog::accept()
{
    const QString text = m_address->text().trimmed();
    if (!text.isEmpty()) {
        const StoreAddressParse parsed = parseStoreAddress(text);
        if (!parsed.address) {
            showResult(parsed.error, true);
            m_address->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!Ini_Write(kIniSharedStoreSection, kIniSharedStoreAddressKey, text, m_dataFolder)) {
        QMessageBox::critical(this, kSharedStoreTitle.toString(), iniWriteFailureText());
        return;
    }
    QDialog::accept();
}

void SharedStoreDialog::testConnection()
{
    const QString text = m_address->text().trimmed();
    if (text.isEmpty()) {
        showResult(u"アドレスが空欄です。共有ストアは使いません。"_s, false);
        return;
    }
    const StoreAddressParse parsed = parseStoreAddress(text);
    if (!parsed.address) {
        showResult(parsed.error, true);
        return;
    }
    m_test->setEnabled(false);
    showResult(parsed.address->serverName() + u" に接続しています…"_s, false);
    // The connection belongs to the thread that opens it, so the store is
    // opened and closed there; only the words come back.
    const StoreAddress address = *parsed.address;
    m_thread = QThread::create([this, address] {
        SharedStore store;
        const FileWriteResult opened = store.open(address);
        const bool failed = !opened.ok;
        const QString text = failed ? connectFailure(opened)
                                    : address.serverName() + u"\n接続: 応答あり\nスキーマの版: "_s
                                          + QString::number(store.schemaVersion()) + u"\nメンバー名: "_s
                                          + store.member();
        QMetaObject::invokeMethod(this, [this, text, failed] { showResult(text, failed); }, Qt::QueuedConnection);
    });
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->deleteLater();
        m_thread = nullptr;
        m_test->setEnabled(true);
    });
    m_thread->start();
}

void SharedStoreDialog::showResult(const QString &text, bool failed)
{
    m_result->setText(text);
    m_result->setStyleSheet(failed ? u"color: #b00020;"_s : QString());
    adjustSize();
}

} // namespace narute
