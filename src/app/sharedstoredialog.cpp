/*
 * Edits the shared store's address kept in the data folder's settings file, tests a connection to
 * it, and sends an exclusion CSV to the team's list or withdraws one. The test and the send run
 * their work on a worker thread through runOffThread. The three action buttons stay disabled until
 * that work finishes, so only one worker runs at a time. Each result returns as text through
 * showResult on the dialog's thread. OK parses a non-empty address before writing it; an empty one
 * is written as it is.
 */
#include "sharedstoredialog.h"

#include "settings/settingsfile.h"
#include "store/sharedstore.h"
#include "store/sharedstoretexts.h"
#include "store/storeaddress.h"
#include "store/teamexclusionfile.h"

#include <QDialogButtonBox>
#include <QFileDialog>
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
    // Trimmed, so the field shows the same address that accept wrote.
    return Ini_Read(kIniSharedStoreSection, kIniSharedStoreAddressKey, dataFolder, QString(), kIniAddressSize)
        .trimmed();
}

SharedStoreDialog::SharedStoreDialog(const QString &dataFolder, QWidget *parent)
    : QDialog(parent)
    , m_dataFolder(dataFolder)
    , m_address(new QLineEdit(this))
    , m_test(new QPushButton(u"接続テスト"_s, this))
    , m_publish(new QPushButton(u"チームの除外リストに登録…"_s, this))
    , m_withdraw(new QPushButton(u"チームの除外リストから取り消す…"_s, this))
    , m_result(new QLabel(this))
    , m_chooseFile([](QWidget *parent) {
        // The exclusion file is picked through this function, by default Qt's open dialog filtered
        // to CSV and text files.
        return QFileDialog::getOpenFileName(parent, u"除外リスト"_s, QString(),
                                            u"CSV ファイル (*.csv *.txt);;すべてのファイル (*)"_s);
    })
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
    for (QPushButton *button : {m_publish, m_withdraw}) {
        button->setAutoDefault(false);
        testRow->addWidget(button);
    }
    m_publish->setObjectName(u"Cmd_TeamExclusionAdd"_s);
    m_publish->setToolTip(u"除外リスト（CSV）の掲載を、共有ストアを使うメンバー全員のダウンロードから除きます。"_s);
    m_withdraw->setObjectName(u"Cmd_TeamExclusionWithdraw"_s);
    m_withdraw->setToolTip(u"除外リスト（CSV）の掲載を、チームの除外リストから取り消します。"_s);
    layout->addLayout(testRow);
    m_result->setObjectName(u"lbl_StoreTest"_s);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_result);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &SharedStoreDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SharedStoreDialog::reject);
    connect(m_test, &QPushButton::clicked, this, &SharedStoreDialog::testConnection);
    connect(m_publish, &QPushButton::clicked, this, [this] { sendExclusionFile(TeamExclusionAction::Publish); });
    connect(m_withdraw, &QPushButton::clicked, this, [this] { sendExclusionFile(TeamExclusionAction::Withdraw); });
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
    // An empty address is not parsed and is saved empty, which the field's hint describes as not
    // using the store.
    if (!text.isEmpty()) {
        const StoreAddressParse parsed = parseStoreAddress(text);
        if (!parsed.address) {
            showResult(parsed.error, true);
            m_address->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // On a write failure the dialog stays open with the typed address, so the user can try again
    // or cancel.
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
        // An empty address is shown as a choice, not in the failure colour.
        showResult(u"アドレスが空欄です。共有ストアは使いません。"_s, false);
        return;
    }
    const StoreAddressParse parsed = parseStoreAddress(text);
    if (!parsed.address) {
        showResult(parsed.error, true);
        return;
    }
    showResult(parsed.address->serverName() + u" に接続しています…"_s, false);
    // The connection belongs to the thread that opens it, so the store is
    // opened and closed there; only the words come back.
    const StoreAddress address = *parsed.address;
    // The address is copied into the worker's lambda, because the parse result ends with this
    // call.
    runOffThread([address] {
        SharedStore store;
        const FileWriteResult opened = store.open(address);
        if (!opened.ok)
            return std::make_pair(connectFailure(opened), true);
        // On success the text gives the server name, a line saying the store answered, the
        // schema's version and the member name.
        return std::make_pair(address.serverName() + u"\n接続: 応答あり\nスキーマの版: "_s
                                  + QString::number(store.schemaVersion()) + u"\nメンバー名: "_s + store.member(),
                              false);
    });
}

void SharedStoreDialog::sendExclusionFile(TeamExclusionAction action)
{
    const StoreAddressParse parsed = parseStoreAddress(m_address->text().trimmed());
    if (!parsed.address) {
        // Unlike the test, the send refuses an empty address, showing its own request text when
        // the parser gave no error.
        showResult(parsed.error.isEmpty() ? u"共有ストアのアドレスを入力してください。"_s : parsed.error, true);
        m_address->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString path = m_chooseFile(this);
    // Cancelling the file dialog sends nothing and leaves the last result shown.
    if (path.isEmpty())
        return;
    showResult(parsed.address->serverName() + u" に送っています…"_s, false);
    const StoreAddress address = *parsed.address;
    runOffThread([address, path, action] {
        const TeamExclusionOutcome outcome = applyTeamExclusionFile(address, path, action);
        // CRLF becomes a plain line break for the label. A failure to read the file or to reach
        // the store is shown in red.
        return std::make_pair(teamExclusionOutcomeText(outcome, action).replace(u"\r\n"_s, u"\n"_s),
                              !outcome.fileRead.ok || !outcome.store.ok);
    });
}

void SharedStoreDialog::runOffThread(std::function<std::pair<QString, bool>()> work)
{
    // Disabling the buttons keeps one worker at a time: m_thread holds only the latest worker, and
    // the destructor waits only for that one.
    for (QPushButton *button : {m_test, m_publish, m_withdraw})
        button->setEnabled(false);
    // The work runs on the new thread, and its result is queued back to the dialog, so the label
    // is only ever touched on the dialog's thread.
    m_thread = QThread::create([this, work = std::move(work)] {
        const auto [text, failed] = work();
        QMetaObject::invokeMethod(this, [this, text, failed] { showResult(text, failed); }, Qt::QueuedConnection);
    });
    // finished is handled on the dialog's thread, where the thread object is deleted later and the
    // buttons are enabled again for the next run.
    connect(m_thread, &QThread::finished, this, [this] {
        m_thread->deleteLater();
        m_thread = nullptr;
        for (QPushButton *button : {m_test, m_publish, m_withdraw})
            button->setEnabled(true);
    });
    m_thread->start();
}

void SharedStoreDialog::showResult(const QString &text, bool failed)
{
    m_result->setText(text);
    // Red text marks a failure; an empty style sheet returns the label to its default colour.
    m_result->setStyleSheet(failed ? u"color: #b00020;"_s : QString());
    // adjustSize lets the dialog grow with a multi-line answer, within the layout's minimum-size
    // constraint.
    adjustSize();
}

} // namespace narute
