/*
 * Tests the error routine and the download-context text it puts into a report. FakeWindow feeds
 * the routine the window state through a callback and counts each entry into the error state. It
 * also replaces the dialog runner with a recorder, so no window appears. The context tests compare
 * the seven CRLF-separated lines built from several kinds of search conditions. The routine tests
 * check that only the first error that is not swallowed is reported, with the window's context
 * when the window is visible.
 */
#include "scriptedprompter.h"
#include "support/downloadcontext.h"
#include "support/errorreportdialog.h"
#include "support/errorroutine.h"

#include <QApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// A main window as the error routine sees it: its state, its error state,
// and a record of every report dialog that was run.
struct FakeWindow
{
    ErrorWindowState state;
    int errorStateEntered = 0;
    testing::ScriptedPrompter prompter;
    QList<ErrorReport> shown;
    std::function<void()> whileShown;
    // Members are built in declaration order, so state, the counter and the prompter already exist
    // when the routine captures them.
    ErrorRoutine routine{nullptr, [this] { return state; },
                         [this] {
                             ++errorStateEntered;
                             // Entering the error state disables the panel, the same state a
                             // running download leaves it in.
                             state.panelEnabled = false;
                         },
                         prompter};

    FakeWindow()
    {
        // The runner records the report instead of showing a dialog. whileShown lets a test act at
        // the moment the dialog would be on screen.
        routine.setDialogRunner([this](ErrorReportDialog &dialog) {
            shown << dialog.report();
            if (whileShown)
                whileShown();
        });
    }
};

SearchConditions keywordSearch()
{
    SearchConditions c;
    c.mode = SearchMode::Keyword;
    c.keyword = u"ラーメン"_s;
    c.prefecture = u"東京都"_s;
    // Only 千代田区 is ticked, so the other city must not appear in the context.
    c.cities = {{u"千代田区"_s, u"13101"_s, true}, {u"中央区"_s, u"13102"_s, false}};
    return c;
}

} // namespace

class ErrorRoutineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contextTextHasSevenLines();
    void reportsTheFirstErrorOnly();
    void silentWhilePanelDisabled();
    void hiddenWindowSendsNoContext();
};

void ErrorRoutineTest::contextTextHasSevenLines()
{
    // In industry mode the keyword is ignored. Swapping columns 0 and 2 makes the order line
    // "2|1|0|3|…". Turning off column 5 puts a 0 in the sixth place of the output line. The four
    // flags are joined without separators on the seventh line.
    SearchConditions industry;
    industry.mode = SearchMode::Industry;
    industry.keyword = u"使われない"_s;
    industry.minors = {{u" 中華料理 "_s, u"1"_s, true}, {u"ラーメン"_s, u"2"_s, false}, {u"餃子"_s, u"3"_s, true}};
    industry.prefecture = u" 東京都 "_s;
    industry.cities = {{u"千代田区 "_s, u"13101"_s, true}, {u"中央区"_s, u"13102"_s, false},
                       {u" 港区"_s, u"13103"_s, true}};
    industry.columns.swap(0, 2);
    industry.columns.positions[5].output = false;
    industry.columns.quote = true;
    industry.withTitle = true;
    industry.mailOnly = true;
    industry.highSpeed = true;

    SearchConditions emptyKeyword;
    emptyKeyword.mode = SearchMode::Keyword;
    emptyKeyword.prefecture = u"大阪府"_s;
    emptyKeyword.cities = {{u"北区"_s, u"27127"_s, false}};

    SearchConditions company;
    company.mode = SearchMode::CompanyName;
    company.companyName = u" 山田商店 "_s;
    company.faxOnly = true;

    // Trimmed as the run trims: ASCII spaces and tabs only; an ideographic
    // space is part of the name.
    SearchConditions wideBlanks;
    wideBlanks.mode = SearchMode::Industry;
    wideBlanks.minors = {{u"\t中華料理\u3000"_s, u"1"_s, true}};
    wideBlanks.prefecture = u"\u3000東京都\t"_s;
    wideBlanks.cities = {{u" 港区\u3000 "_s, u"13103"_s, true}};

    const QString defaultColumns = u"0|1|2|3|4|5|6|7|8|9|10|11\r\n1|1|1|1|1|1|1|1|1|1|1|1\r\n"_s;
    const struct
    {
        const char *name;
        SearchConditions conditions;
        QString expected;
    } cases[] = {
        {"industry: ticked rows only, trimmed, each with |", industry,
         u"業種\r\n中華料理|餃子|\r\n東京都\r\n千代田区|港区|\r\n"
         "2|1|0|3|4|5|6|7|8|9|10|11\r\n1|1|1|1|1|0|1|1|1|1|1|1\r\n"
         "項目名を出力する出力データをダブルクォーテーションで囲むメールがある場合のみ出力高速検索モードを使用"_s},
        {"empty keyword and no municipality: lines stay, empty", emptyKeyword,
         u"キーワード\r\n\r\n大阪府\r\n\r\n"_s + defaultColumns},
        {"company name as typed, no prefecture", company,
         u"店舗・会社名\r\n 山田商店 \r\n\r\n\r\n"_s + defaultColumns + u"Faxがある場合のみ出力"_s},
        {"only ASCII blanks trimmed", wideBlanks,
         u"業種\r\n中華料理\u3000|\r\n\u3000東京都\r\n港区\u3000|\r\n"_s + defaultColumns},
    };
    for (const auto &c : cases) {
        const QString text = downloadContextText(c.conditions);
        // Seven parts means six CR LF breaks. The seventh line is empty when no option is set,
        // because the column lines end with CR LF.
        QCOMPARE(text.split(u"\r\n"_s).size(), 7);
        if (text != c.expected)
            QFAIL(qPrintable(QString::fromLatin1(c.name) + u"\n got: "_s + text));
    }
}

void ErrorRoutineTest::reportsTheFirstErrorOnly()
{
    FakeWindow window;
    window.state.windowVisible = true;
    window.state.conditions = keywordSearch();
    window.state.downCntNormal = 2;
    window.state.downCntHigh = 1;
    // Two cursor levels are pushed. The check while the dialog runs expects no override cursor, so
    // the routine must clear both levels before showing the report.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool arrowWhileShown = false;
    // The inner Err_Report runs while the first report is on screen, and the count of one below
    // shows it was not reported again.
    window.whileShown = [&] {
        arrowWhileShown = QApplication::overrideCursor() == nullptr;
        // An error raised while the report is on screen is not reported again.
        window.routine.Err_Report(u"内側のエラー"_s, u"F01_RBX_APP_MAIN(Rireki_Load)"_s, QString(), QString());
    };

    window.routine.Err_Report(u"型が一致しません。"_s, u"F01_RBX_APP_MAIN(Cmd_DownLoad_Click)"_s, u"3"_s,
                              u"http://127.0.0.1:8080/result/?ad=13101&kw=%83%89"_s);

    QCOMPARE(window.shown.size(), 1);
    QCOMPARE(window.errorStateEntered, 1);
    QVERIFY(arrowWhileShown);
    const ErrorReport &report = window.shown.first();
    QCOMPARE(report.Err_Description, u"型が一致しません。"_s);
    QCOMPARE(report.Err_Proc, u"F01_RBX_APP_MAIN(Cmd_DownLoad_Click)"_s);
    QCOMPARE(report.Err_Proc_Sub, u"3"_s);
    QCOMPARE(report.Err_URL, u"http://127.0.0.1:8080/result/?ad=13101&kw=%83%89"_s);
    QCOMPARE(report.Down_Data, downloadContextText(keywordSearch()));
    QCOMPARE(report.DownCnt_Nomal, u"2"_s);
    QCOMPARE(report.DownCnt_High, u"1"_s);
    QCOMPARE(report.Rireki_Data, QString());
    // The date must follow yyyy/MM/dd HH:mm:ss and lie within two seconds of now.
    QVERIFY(QRegularExpression(u"^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}$"_s).match(report.Err_Date).hasMatch());
    const QDateTime at = QDateTime::fromString(report.Err_Date, u"yyyy/MM/dd HH:mm:ss"_s);
    QVERIFY(at.isValid() && qAbs(at.secsTo(QDateTime::currentDateTime())) <= 2);

    // Later errors stay silent, even if something enabled the panel again.
    window.routine.Err_Report(u"二つ目"_s, u"F01_RBX_APP_MAIN(Form_Reset)"_s, QString(), QString());
    // Even with the panel enabled again, the routine stays silent once it has reported.
    window.state.panelEnabled = true;
    window.routine.Err_Report(u"三つ目"_s, u"F01_RBX_APP_MAIN(Form_Reset)"_s, QString(), QString());
    QCOMPARE(window.shown.size(), 1);
    QCOMPARE(window.errorStateEntered, 1);
    QCOMPARE(ErrorRoutine::errorBannerText(), u"エラー発生しました。\nプログラムを終了してください。"_s);
}

void ErrorRoutineTest::silentWhilePanelDisabled()
{
    FakeWindow window;
    window.state.windowVisible = true;
    // A disabled panel swallows the error entirely, without showing it, entering the error state,
    // or counting it as reported.
    window.state.panelEnabled = false; // a download runs
    window.routine.Err_Report(u"実行中のエラー"_s, u"F01_RBX_APP_MAIN(Get_CompData)"_s, u"4"_s, u"http://x/"_s);
    QVERIFY(window.shown.isEmpty());
    QCOMPARE(window.errorStateEntered, 0);
    QVERIFY(!window.routine.hasReported());

    // The swallowed error does not use up the report: once the run is over,
    // the next error is shown.
    window.state.panelEnabled = true;
    window.routine.Err_Report(u"実行後のエラー"_s, u"F01_RBX_APP_MAIN(Csv_File_OutPut)"_s, QString(), QString());
    QCOMPARE(window.shown.size(), 1);
    QCOMPARE(window.shown.first().Err_Description, u"実行後のエラー"_s);
    QCOMPARE(window.errorStateEntered, 1);
}

void ErrorRoutineTest::hiddenWindowSendsNoContext()
{
    FakeWindow window;
    // While the window is hidden, the report carries no search context even though conditions are
    // set.
    window.state.windowVisible = false; // still starting up
    window.state.conditions = keywordSearch();
    window.routine.Err_Report(u"地域データが取得できませんでした。"_s, u"F01_RBX_APP_MAIN(Form_Load)"_s,
                              u"Set_Chiki_Mst"_s, QString());
    QCOMPARE(window.shown.size(), 1);
    QCOMPARE(window.shown.first().Down_Data, QString());
    // The sub-procedure field passes through as given, here a name rather than a number.
    QCOMPARE(window.shown.first().Err_Proc_Sub, u"Set_Chiki_Mst"_s);
    QCOMPARE(window.errorStateEntered, 1);
}

QTEST_MAIN(ErrorRoutineTest)
#include "errorroutine_test.moc"
