/*
 * These tests drive a MainWindow through its start state, refused conditions with their message
 * and focus, a declined start question, a download assembled from the network settings and
 * NARUTE_DIRECTORY_URL, reset, the request switches, the close rules, a missing master file, the
 * network and help windows, and the single-instance check. Fixture builds the window with a
 * scripted prompter, chooser and error dialog before Form_Load. RefusingTransport records each
 * address the run asks for and fails it. One data folder and one isolated settings object serve
 * every test in the class.
 */
#include "app/mainpanel.h"
#include "app/mainwindow.h"
#include "app/singleinstance.h"
#include "conditions/areaselector.h"
#include "conditions/columnbutton.h"
#include "conditions/columnpanel.h"
#include "conditions/industrypanel.h"
#include "conditions/searchmodepanel.h"
#include "conditions/ticklist.h"
#include "support/errorreportdialog.h"

#include "isolatedsettings.h"
#include "testdatafolder.h"
#include "titledprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

// Records each request and fails it.
class RefusingTransport final : public PageTransport
{
public:
    // The test and each transport the window makes share one list through the shared_ptr. The
    // requests can therefore be read after the run, whenever the transport is destroyed.
    explicit RefusingTransport(std::shared_ptr<QStringList> requests) : m_requests(std::move(requests)) {}
    HttpFetch fetch(const QString &url) override
    {
        *m_requests << url;
        // Every fetch fails, so a run stops after its first failed page.
        return HttpFetch::failure(u"refused"_s);
    }

private:
    std::shared_ptr<QStringList> m_requests;
};

// A window after its start-up, with scripted boxes and save dialog.
struct Fixture
{
    TitledPrompter prompter;
    ScriptedChooser chooser;
    MainWindow window;
    QList<ErrorReport> reports; // what the error report dialog showed

    // An empty masterFolder keeps the default masters. Otherwise the folder is set before
    // Form_Load, so the loading reads from it.
    explicit Fixture(const QString &masterFolder = {})
    {
        window.setPrompter(&prompter);
        window.setFileChooser(&chooser);
        // The report is collected instead of being shown as a dialog, so no modal loop blocks the
        // test.
        window.setErrorDialogRunner([this](ErrorReportDialog &dialog) { reports << dialog.report(); });
        if (!masterFolder.isEmpty())
            window.setMasterFolder(masterFolder);
        window.Form_Load();
    }

    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        T *w = window.findChild<T *>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }

    void click(const QString &name) const { find<QAbstractButton>(name)->click(); }
    void type(const QString &name, const QString &text) const { find<QLineEdit>(name)->setText(text); }
    // This sets the check state in column 0 of the given row in the city tree.
    void tickCity(int row) const { window.panel()->area()->choList()->topLevelItem(row)->setCheckState(0, Qt::Checked); }
};

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

    TestDataFolder m_data;
    std::unique_ptr<IsolatedSettings> m_settings;

private Q_SLOTS:
    // A QVERIFY here stops every test if the data folder could not be made.
    void initTestCase()
    {
        m_settings = std::make_unique<IsolatedSettings>();
        QVERIFY(m_data.isValid());
    }

    void startsInItsStartState()
    {
        Fixture f;
        // The title carries the current year, so it is built at run time.
        const QString year = QString::number(QDate::currentDate().year());
        QCOMPARE(f.window.windowTitle(), u"企業･顧客リスト作成ツール　TARVO ナルテ "_s + year + u"　Ver 1.0.0"_s);
        QCOMPARE(f.prompter.shown.size(), 0);
        QVERIFY(f.window.isPanelEnabled());
        QVERIFY(!f.find<QLabel>(u"lbl_ERR"_s)->isVisibleTo(&f.window));

        const SearchConditions c = f.window.currentConditions();
        QCOMPARE(c.mode, SearchMode::Industry);
        QCOMPARE(f.find<QComboBox>(u"Cbo_Gyo"_s)->currentText(), u"すべて"_s);
        QCOMPARE(c.middleName, u"農業"_s);
        QVERIFY(c.allMinors);
        QVERIFY(!c.minors.isEmpty());
        QCOMPARE(c.prefecture, u"北海道"_s);
        // Hokkaido has 188 cities in the master data, and none starts checked.
        QCOMPARE(c.cities.size(), 188);
        QVERIFY(std::none_of(c.cities.cbegin(), c.cities.cend(), [](const ConditionRow &r) { return r.checked; }));
        QCOMPARE(c.columns, ColumnSet());
        QCOMPARE(c.duplicateRule, DuplicateRule::None);
        QVERIFY(!c.withTitle && !c.faxOnly && !c.mailOnly && !c.highSpeed);
        QVERIFY(f.window.panel()->area()->allCheckFlag());
        QCOMPARE(f.window.DownCnt_Nomal() + f.window.DownCnt_High(), 0);
    }

    // The window is shown and made active because QApplication::focusWidget only reports focus
    // inside an active window.
    void refusedConditionsShowTheirMessageAndFocus()
    {
        Fixture f;
        f.window.show();
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));

        struct Case
        {
            std::function<void(const Fixture &)> setup;
            QString text;
            QString focus;
        };
        // Each case holds its setup, the expected message, and the object name that should get
        // focus. A keyword of three blanks counts as not given, while "麺" is one character too
        // short. The comma operator runs both calls left to right.
        const Case cases[] = {
            {[](const Fixture &x) {
                 for (int p = 0; p < 12; ++p)
                     x.click(u"Chk_Col_"_s + QString::number(p));
             },
             u"出力項目が１つも指定されていません。"_s, u"Chk_Col_0"_s},
            {[](const Fixture &x) { x.click(u"Opt_Sel_1"_s), x.type(u"Txt_Key"_s, u"   "_s); },
             u"キーワードを正しく指定してください。"_s, u"Txt_Key"_s},
            {[](const Fixture &x) { x.click(u"Opt_Sel_1"_s), x.type(u"Txt_Key"_s, u"麺"_s); },
             u"キーワードを２文字以上で指定してください。"_s, u"Txt_Key"_s},
            {[](const Fixture &x) { x.click(u"Opt_Sel_2"_s), x.type(u"txt_comp"_s, u""_s); },
             u"店舗・会社名を正しく指定してください。"_s, u"txt_comp"_s},
            {[](const Fixture &x) { x.click(u"Opt_Sel_2"_s), x.type(u"txt_comp"_s, u"山"_s); },
             u"店舗・会社名を２文字以上で指定してください。"_s, u"txt_comp"_s},
            {[](const Fixture &x) { x.click(u"Opt_Gyo_Chk_1"_s); }, u"業種が指定されていません。"_s, u"Lsv_Gyo_Sub"_s},
            // A blank before one character passes the length rule.
            {[](const Fixture &x) { x.click(u"Opt_Sel_1"_s), x.type(u"Txt_Key"_s, u" 麺"_s); },
             u"市区町村が指定されていません。"_s, u"Lsv_Cho"_s},
            {[](const Fixture &x) { x.click(u"Opt_Gyo_Chk_1"_s), x.click(u"Cmd_All_Check_G"_s); },
             u"市区町村が指定されていません。"_s, u"Lsv_Cho"_s},
        };
        // Each case starts from Form_Reset with focus on cmd_Reset and no recorded prompts. Focus
        // ending on the case's widget therefore shows the window moved it there.
        for (const Case &c : cases) {
            f.window.Form_Reset();
            f.find(u"cmd_Reset"_s)->setFocus();
            f.prompter.shown.clear();
            c.setup(f);
            f.window.Cmd_DownLoad_Click();
            QCOMPARE(f.prompter.shown.size(), 1);
            const Prompt &shown = f.prompter.shown.constFirst();
            QCOMPARE(shown.text, c.text);
            QCOMPARE(shown.title, u"ダウンロード条件エラー"_s);
            QCOMPARE(shown.icon, PromptIcon::Critical);
            QCOMPARE(shown.buttons, PromptButtons::Ok);
            // QTRY_COMPARE retries, since focus may move only after pending events have run.
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), c.focus);
            QVERIFY(f.window.isPanelEnabled());
        }
    }

    void confirmationAnsweredNoChangesNothing()
    {
        Fixture f;
        NetworkSettings modeC;
        modeC.NET_Mode = NetMode::C;
        f.window.setNetworkSettings(modeC);
        f.click(u"Opt_Sel_1"_s);
        f.type(u"Txt_Key"_s, u"ラーメン"_s);
        f.tickCity(0);
        const SearchConditions before = f.window.currentConditions();
        // The title names the network mode, mode C here. Answering No must leave the window
        // exactly as before.
        f.prompter.answer(u"ダウンロード開始！！モードＣ"_s, false);

        f.window.Cmd_DownLoad_Click();
        QCOMPARE(f.prompter.shown.size(), 1);
        QCOMPARE(f.prompter.shown[0].text, u"ダウンロードを開始します。よろしいですか？"_s);
        QCOMPARE(f.prompter.shown[0].buttons, PromptButtons::YesNo);
        QVERIFY(!f.window.isDownloading());
        QVERIFY(f.window.isPanelEnabled());
        QCOMPARE(f.window.DownCnt_Nomal() + f.window.DownCnt_High(), 0);
        QCOMPARE(f.window.currentConditions(), before);
        QVERIFY(!QFile::exists(QDir(m_data.path()).filePath(u"RBX_REKI.Rek"_s)));
    }

    // The window puts a download together as narute-cli does: the mode and
    // proxy of the network settings, the address of NARUTE_DIRECTORY_URL.
    void downloadIsAssembledFromTheSettingsAndTheEnvironment()
    {
        // The old value is saved and put back after the run, before the checks, so a failing
        // QCOMPARE does not leave the test address set.
        const QByteArray oldUrl = qgetenv("NARUTE_DIRECTORY_URL");
        qputenv("NARUTE_DIRECTORY_URL", "http://dir.test/");
        Fixture f;
        f.window.setPauseScale(0);
        // The three values are the mode, whether the proxy is on, and its server, as the checks on
        // proxies[0] confirm.
        f.window.setNetworkSettings(NetworkSettings{NetMode::B, true, u"px.test:3128"_s});
        QList<NetMode> modes;
        QList<ProxySetting> proxies;
        auto requests = std::make_shared<QStringList>(); // filled on the run's thread
        // modes and proxies are captured by reference. The checks below show the maker is called
        // once per run.
        f.window.setTransportMaker([&, requests](NetMode mode, const ProxySetting &proxy, const TransportLimits &) {
            modes << mode;
            proxies << proxy;
            return std::make_unique<RefusingTransport>(requests);
        });
        f.click(u"Opt_Sel_1"_s);
        f.type(u"Txt_Key"_s, u"ラーメン"_s);
        f.tickCity(0);

        f.window.Cmd_DownLoad_Click();
        // Up to ten seconds are allowed for the run's thread to finish.
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), 10000);
        if (oldUrl.isNull())
            qunsetenv("NARUTE_DIRECTORY_URL");
        else
            qputenv("NARUTE_DIRECTORY_URL", oldUrl);

        QCOMPARE(modes, QList<NetMode>{NetMode::B});
        QCOMPARE(proxies.size(), 1);
        QVERIFY(proxies[0].enabled);
        QCOMPARE(proxies[0].server, u"px.test:3128"_s);
        // Mode B turns to the root first, then asks for the first page.
        QCOMPARE(requests->size(), 2);
        QCOMPARE(requests->at(0), u"http://dir.test/"_s);
        QVERIFY(requests->at(1).startsWith(u"http://dir.test/"_s));
        // The prompts are the start question, the fetch error, and the zero-count notice.
        QCOMPARE(f.prompter.titles(),
                 (QStringList{u"ダウンロード開始！！モードＢ"_s, u"データ取得エラー"_s, u"ダウンロード件数０件"_s}));
    }

    // After reset everything matches the start state except highSpeed, which reset leaves true.
    void resetBringsBackTheStartStateButHighSpeed()
    {
        Fixture f;
        SearchConditions expected = f.window.currentConditions();
        expected.highSpeed = true;

        f.click(u"Opt_Sel_2"_s);
        f.type(u"txt_comp"_s, u"山田商店"_s);
        f.type(u"Txt_Key"_s, u"ラーメン"_s);
        f.window.panel()->search()->industry()->selectMajor(3);
        f.click(u"Opt_Gyo_Chk_1"_s);
        f.window.panel()->area()->selectPrefecture(u"東京都"_s);
        f.tickCity(2);
        // Column 3 is dragged onto 7. After reset, Cmd_Col_3 must read ＦＡＸ again.
        f.window.panel()->columns()->Cmd_Col_OLEDragDrop(3, 7);
        for (const QString &name : {u"Chk_Col_5"_s, u"Chk_OutTitle"_s, u"chk_outtype"_s, u"Chk_FaxOut"_s,
                                    u"Chk_MailOut"_s, u"Opt_Chk_2"_s, u"Chk_HighSpeed"_s})
            f.click(name);
        QVERIFY(f.window.currentConditions() != expected);

        f.window.cmd_Reset_Click();
        QCOMPARE(f.window.currentConditions(), expected);
        QVERIFY(!f.find(u"Lsv_Gyo_Sub"_s)->isVisibleTo(&f.window));
        QCOMPARE(f.find<ColumnButton>(u"Cmd_Col_3"_s)->text(), u"ＦＡＸ"_s);
    }

    void requestSwitchReachesTheConditionsAndResetClearsIt_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("同じページを二度取得しない") << u"Chk_FetchOnce"_s;
        QTest::newRow("上限を超えた地域を分けて取得") << u"Chk_SplitOverCap"_s;
    }

    void requestSwitchReachesTheConditionsAndResetClearsIt()
    {
        QFETCH(QString, box);
        // This picks the field that matches the row's box, so one test body serves both rows.
        const auto option = [&box](const SearchConditions &c) {
            return box == u"Chk_FetchOnce"_s ? c.fetchOnce : c.splitOverCap;
        };
        Fixture f;
        const SearchConditions start = f.window.currentConditions();
        QVERIFY(!option(start));
        f.click(box);
        QVERIFY(option(f.window.currentConditions()));
        f.window.cmd_Reset_Click();
        QCOMPARE(f.window.currentConditions(), start);
    }

    void onlyCloseButtonEndsTheProgram()
    {
        Fixture f;
        QSignalSpy quit(&f.window, &MainWindow::quitRequested);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));

        // close() returning false shows the close event was refused.
        QVERIFY(!f.window.close()); // the frame's close box, Alt+F4, the window manager
        QVERIFY(f.window.isVisible());

        // The first Cmd_Close is answered Cancel and keeps the window. The second has no scripted
        // answer left, so it hides the window and emits quitRequested exactly once.
        f.prompter.answer(u"終了確認"_s, false);
        f.click(u"Cmd_Close"_s);
        QVERIFY(f.window.isVisible());
        QCOMPARE(quit.count(), 0);

        f.click(u"Cmd_Close"_s);
        const Prompt asked = f.prompter.shown.constLast();
        QCOMPARE(asked, (Prompt{u"終了してよろしいですか？"_s, u"終了確認"_s, PromptIcon::Question, PromptButtons::OkCancel}));
        QVERIFY(!f.window.isVisible());
        QCOMPARE(quit.count(), 1);
    }

    void missingMasterFileLeavesTheErrorState()
    {
        // Only these four master files are copied from the application folder. The region data is
        // left missing, so Form_Load fails in Set_Chiki_Mst.
        QTemporaryDir masters;
        for (const QString &name : {u"RBX_SUB_TOD.DSD"_s, u"RBX_SUB_GDD.DSD"_s, u"RBX_SUB_GCD.DSD"_s, u"RBX_SUB_GSD.DSD"_s})
            QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + u"/"_s + name, masters.filePath(name)));
        Fixture f(masters.path());

        QCOMPARE(f.reports.size(), 1);
        QCOMPARE(f.reports[0].Err_Description, u"地域データが取得できませんでした。"_s);
        QCOMPARE(f.reports[0].Err_Proc, u"F01_RBX_APP_MAIN(Form_Load)"_s);
        QCOMPARE(f.reports[0].Err_Proc_Sub, u"Set_Chiki_Mst"_s);
        QVERIFY(f.reports[0].Down_Data.isEmpty()); // the window is not shown yet
        auto *banner = f.find<QLabel>(u"lbl_ERR"_s);
        QVERIFY(banner->isVisibleTo(&f.window));
        QCOMPARE(banner->text(), u"エラー発生しました。\nプログラムを終了してください。"_s);
        QVERIFY(!f.window.isPanelEnabled());
        QVERIFY(f.find(u"Cmd_Close"_s)->isEnabled());
        QCOMPARE(f.window.currentConditions().prefecture, u"北海道"_s);
        // The prefecture is still set, but no cities were loaded.
        QVERIFY(f.window.currentConditions().cities.isEmpty());

        // Only the first error of the program run is shown.
        f.window.Err_Report(u"second"_s, u"F01_RBX_APP_MAIN(Form_Reset)"_s, QString(), QString());
        QCOMPARE(f.reports.size(), 1);
    }

    void networkAndHelpButtonsOpenTheirWindows()
    {
        Fixture f;
        // 通信設定 is modal: choose mode C and close it from inside its loop.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), u"F30_Net_Info"_s);
            dialog->findChild<QAbstractButton *>(u"Opt_Type_2"_s)->click();
            dialog->findChild<QAbstractButton *>(u"Cmd_Close"_s)->click();
        });
        f.click(u"Cmd_Net"_s);
        // Opt_Type_2 reaches the conditions as mode C.
        QCOMPARE(f.window.currentConditions().netMode, NetMode::C);

        f.click(u"cmd_help"_s);
        // The help window is not modal, so it is found among the visible top-level widgets and
        // then closed.
        QWidget *help = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"F02_HELP"_s && w->isVisible())
                help = w;
        QVERIFY(help);
        help->close();
    }

    void secondCopyIsTurnedAway()
    {
        QTemporaryDir folder;
        TitledPrompter prompter;
        SingleInstance first(folder.path());
        // The first instance on the folder finds no earlier copy. The second finds the first,
        // returns true and shows one exclamation box.
        QVERIFY(!first.Check_PrevInstance(prompter));
        SingleInstance second(folder.path());
        QVERIFY(second.Check_PrevInstance(prompter));
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown[0], (Prompt{u"このアプリケーションはすでに開かれています。"_s,
                                            u"企業･顧客リスト作成ツール　TARVO ナルテ"_s, PromptIcon::Exclamation,
                                            PromptButtons::Ok}));
    }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
