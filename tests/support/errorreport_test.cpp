/*
 * Drives the error-report dialog against a local HTTP server that stands in for the report
 * address. The address reaches the dialog's sender through an environment variable. Each test
 * fills the dialog with a sample report and clicks a button. It then checks what the server
 * received, whether the dialog closed or stayed open, and what the scripted prompter was asked to
 * show.
 */
#include "localformserver.h"
#include "io/cp932.h"
#include "scriptedprompter.h"
#include "support/errorreportdialog.h"
#include "support/programinfo.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// The values mix Japanese text, CR LF breaks, '&', '=', '|' and a literal percent sign, so any
// field sent without escaping would corrupt the form.
ErrorReport sampleReport()
{
    ErrorReport r;
    r.Err_Description = u"オブジェクト変数または With ブロック変数が設定されていません。"_s;
    r.Err_Proc = u"F01_RBX_APP_MAIN(Get_CompData)"_s;
    r.Err_Proc_Sub = u"15"_s;
    r.Err_Date = u"2026/12/06 09:05:03"_s;
    r.Err_URL = u"http://127.0.0.1:8080/result/?ad=13101&kw=%83%89+a"_s;
    r.Down_Data = u"キーワード\r\nA&B=C ～\r\n東京都\r\n千代田区|港区|\r\n0|1|2|3|4|5|6|7|8|9|10|11\r\n"
                  "1|1|1|1|1|1|1|1|1|1|1|1\r\n項目名を出力する"_s;
    r.DownCnt_Nomal = u"3"_s;
    r.DownCnt_High = u"0"_s;
    return r;
}

// name=value pairs of a form body, each value decoded from code page 932.
QList<QPair<QString, QString>> decodeForm(const QByteArray &body)
{
    // Each pair is split at its first '='. '+' becomes a space before percent-decoding, so an
    // encoded "%2B" still decodes to '+'. The decoded bytes are then read as code page 932.
    QList<QPair<QString, QString>> fields;
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        QByteArray value = pair.mid(eq + 1);
        value.replace('+', ' ');
        fields.append({QString::fromLatin1(pair.left(eq)), cp932::decode(QByteArray::fromPercentEncoding(value))});
    }
    return fields;
}

struct ReportDialogFixture
{
    testing::ScriptedPrompter prompter;
    std::unique_ptr<ErrorReportDialog> dialog;

    explicit ReportDialogFixture(const QUrl &address)
    {
        // The address is set before the dialog is built so that its sender posts there.
        qputenv(ErrorReportSender::kAddressVariable, address.toString().toUtf8());
        dialog = std::make_unique<ErrorReportDialog>(prompter);
        dialog->setReport(sampleReport());
        dialog->show();
    }
    QPushButton *button(const char *name) const
    {
        return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
    }
};

} // namespace

class ErrorReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // This runs after every test function, so an address set by one test never reaches the next.
    void cleanup() { qunsetenv(ErrorReportSender::kAddressVariable); }
    void reportAddressFromEnvironment();
    void okPostsEveryField();
    void failedPostLeavesDialogOpen();
    void cancelSendsNothing();
};

void ErrorReportTest::reportAddressFromEnvironment()
{
    qunsetenv(ErrorReportSender::kAddressVariable);
    // With the variable unset, the built-in address is used. A set value is taken with its
    // surrounding blanks trimmed.
    QCOMPARE(ErrorReportSender::reportAddress(), QUrl(u"https://kestrow.example/support/error-report"_s));
    qputenv(ErrorReportSender::kAddressVariable, " http://127.0.0.1:9/r ");
    QCOMPARE(ErrorReportSender::reportAddress(), QUrl(u"http://127.0.0.1:9/r"_s));
}

void ErrorReportTest::okPostsEveryField()
{
    testing::LocalFormServer server;
    // A redirect counts as a successful send, just as a 2xx answer would.
    server.answer = "302 Found"; // a form's usual answer: on to a thank-you page
    ReportDialogFixture f(server.url());

    QTest::mouseClick(f.button("Cmd_OK"), Qt::LeftButton);
    // The post is asynchronous, so the test waits for the server to receive it.
    QTRY_COMPARE(server.requests.size(), 1);
    const testing::ReceivedRequest &request = server.requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/report"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    // Every byte must be ASCII, which shows the code page 932 bytes were percent-encoded rather
    // than sent raw.
    for (const char byte : request.body)
        QVERIFY2(static_cast<unsigned char>(byte) < 0x80, "every value is percent-encoded");

    const ErrorReport r = sampleReport();
    // Field order is part of the check. APP_TYPE comes from the program's title and version, and
    // Rireki_Data is sent even though it is empty.
    const QList<QPair<QString, QString>> expected = {
        {u"APP_TYPE"_s, productTitle() + u" Ver "_s + versionNumberText()},
        {u"Err_Description"_s, r.Err_Description},
        {u"Err_Proc"_s, r.Err_Proc},
        {u"Err_Proc_Sub"_s, r.Err_Proc_Sub},
        {u"Err_Date"_s, r.Err_Date},
        {u"Err_URL"_s, r.Err_URL},
        {u"Down_Data"_s, r.Down_Data},
        {u"DownCnt_Nomal"_s, r.DownCnt_Nomal},
        {u"DownCnt_High"_s, r.DownCnt_High},
        {u"Rireki_Data"_s, QString()},
    };
    QCOMPARE(decodeForm(request.body), expected);

    // Only after the answer arrives does the dialog accept, close, and show a single thank-you
    // prompt.
    QTRY_COMPARE(f.dialog->result(), int(QDialog::Accepted));
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.prompter.shown.size(), 1);
    QCOMPARE(f.prompter.shown.first(),
             (Prompt{u"エラー情報を送信しました。ご協力ありがとうございました。"_s, u"エラー情報送信終了"_s,
                     PromptIcon::Information, PromptButtons::Ok}));
}

void ErrorReportTest::failedPostLeavesDialogOpen()
{
    testing::LocalFormServer refusing;
    refusing.answer = "500 Internal Server Error";
    testing::LocalFormServer silent;
    silent.answer.clear();
    QUrl closedPort;
    {
        // The listener is destroyed at the end of this block, which frees a local port that
        // nothing listens on.
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        closedPort = QUrl(u"http://127.0.0.1:%1/report"_s.arg(gone.serverPort()));
    }

    const struct
    {
        const char *name;
        QUrl address;
    } cases[] = {
        {"server error status", refusing.url()},
        {"nothing listening", closedPort},
        {"no answer within the time limit", silent.url()},
        {"not an http address", QUrl(u"mailto:support@kestrow.example"_s)},
    };
    for (const auto &c : cases) {
        ReportDialogFixture f(c.address);
        // The 500 ms limit lets the silent server's case fail well within QTRY's wait.
        f.dialog->sender().setTimeLimit(std::chrono::milliseconds(500));
        auto *status = f.dialog->findChild<QLabel *>(u"lbl_Send_Status"_s);

        QTest::mouseClick(f.button("Cmd_OK"), Qt::LeftButton);
        // Each failure must leave the dialog open with OK enabled, nothing sending, and no prompt
        // shown. The dialog must stay usable for another try.
        QTRY_VERIFY2(status->text().startsWith(u"エラー情報を送信できませんでした。"_s), c.name);
        QVERIFY2(f.dialog->isVisible(), c.name);
        QVERIFY2(f.dialog->result() != QDialog::Accepted, c.name);
        QVERIFY2(f.prompter.shown.isEmpty(), c.name);
        QVERIFY2(f.button("Cmd_OK")->isEnabled(), c.name);
        QVERIFY2(!f.dialog->sender().isSending(), c.name);
    }
    // Only the two live servers see a request, and each sees exactly one. The closed port and the
    // mailto address never reach a server.
    QCOMPARE(refusing.requests.size(), 1);
    QCOMPARE(silent.requests.size(), 1);
}

void ErrorReportTest::cancelSendsNothing()
{
    testing::LocalFormServer server;
    ReportDialogFixture f(server.url());
    QTest::mouseClick(f.button("Cmd_Cancel"), Qt::LeftButton);
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
    QVERIFY(!f.dialog->isVisible());
    // The pause gives any stray post time to arrive before the test confirms the server got none.
    QTest::qWait(200);
    QVERIFY(server.requests.isEmpty());
    QVERIFY(f.prompter.shown.isEmpty());
}

QTEST_MAIN(ErrorReportTest)
#include "errorreport_test.moc"
