// Whole downloads through the window against the built directory-sim: the
// run on its worker thread, the progress dialog, the run log, the CSV save
// flow and the history list.

#include "app/downloadsession.h"
#include "app/historymodel.h"
#include "app/historypanel.h"
#include "app/mainpanel.h"
#include "app/mainwindow.h"
#include "app/progressdialog.h"
#include "conditions/areaselector.h"
#include "conditions/reportlist.h"
#include "conditions/runoptionspanel.h"
#include "conditions/ticklist.h"
#include "harvest/querybuilder.h"
#include "io/cp932.h"
#include "settings/folders.h"

#include "windowrig.h"

#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

// Upper bound for a whole run against the simulator. The QTRY waits poll until their condition
// holds, so a run that ends early does not wait this long.
constexpr int kRunTimeoutMs = 120000;
// Title of the question the progress dialog's Cmd_Stop raises; tests set the prompter's answer to
// it by this title.
const QString kStopTitle = u"ダウンロード処理中断"_s;
// Title of the box offering to save what a stopped run read; whether it appears tells a stopped
// run from one that went on.
const QString kPartialTitle = u"ダウンロード中断"_s;

// The keyword window with what these tests look at.
struct Fixture : KeywordWindow
{
    // The dialog belongs to the window's session and exists before a run starts, so its labels can
    // be looked up before the click.
    ProgressDialog *dialog() const { return window.session()->progressDialog(); }
    // Row 0 is the newest run; these tests read column 6 for the record count and column 7 for the
    // outcome text.
    QModelIndex newestHistory(int column = 0) const { return window.panel()->history()->model()->index(0, column); }
    int historyCount() const { return window.panel()->history()->model()->rowCount(); }
};

} // namespace

// Each slot builds its own window on a freshly reset data folder against the simulator started
// once in initTestCase. Slots that swap in another simulator through NARUTE_DIRECTORY_URL point it
// back at the rig's simulator once their run is over.
class DownloadTest : public QObject
{
    Q_OBJECT

    SimulatorRig m_rig;
    // Output folder shared by every slot; each test saves under its own file names.
    QTemporaryDir m_out;

private Q_SLOTS:
    // If the simulator fails to start, initTestCase fails and QtTest skips every remaining slot.
    void initTestCase() { QVERIFY(m_rig.start()); }
    // Each slot starts from a fresh data folder, so history counts such as historyCount() == 1 and
    // the saved-listing count hold.
    void init() { m_rig.freshData(); }

    void downloadEndsWithTheSavedCsvAfterAFailedWrite()
    {
        Fixture f;
        f.window.setPauseScale(0);
        // The folders missing/folder do not exist, so the first save attempt fails.
        const QString unwritable = m_out.filePath(u"missing/folder/list.csv"_s);
        const QString saved = m_out.filePath(u"list.csv"_s);
        // The chooser hands out these paths in order: the unwritable one first, then saved after
        // the error box.
        f.chooser.paths = {unwritable, saved};

        // The run goes to a worker thread, so right after the click the window reports
        // downloading, with its panel and Cmd_Close disabled.
        f.window.Cmd_DownLoad_Click();
        QVERIFY(f.window.isDownloading());
        QVERIFY(!f.window.isPanelEnabled());
        QVERIFY(!f.window.findChild<QPushButton *>(u"Cmd_Close"_s)->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);

        // The records are those of the pages, after one refused write and a
        // second choice; the file ends with an empty line.
        const QStringList expected = truthLines(u"01101"_s) + truthLines(u"01102"_s);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(csvLines(saved), expected + QStringList(2, QString()));
        QVERIFY(!QFile::exists(unwritable));
        // Five boxes in order: start, save confirmation, write error, the confirmation again for
        // the second path, completion.
        QCOMPARE(f.prompter.titles(),
                 (QStringList{u"ダウンロード開始！！モードＡ"_s, u"ダウンロードCSVファイル出力確認"_s,
                              u"ダウンロードCSVファイル出力エラー"_s, u"ダウンロードCSVファイル出力確認"_s,
                              u"ダウンロードCSVファイル出力完了"_s}));
        const QString count = QString::number(expected.size());
        // The confirmation names the record count; for example 30 lines in expected give "(30件)".
        QVERIFY(f.prompter.shown[1].text.startsWith(u"ダウンロードCSVファイルを出力します。("_s + count + u"件)"_s));
        QVERIFY(f.prompter.shown[2].text.contains(QDir::toNativeSeparators(unwritable)));
        QCOMPARE(f.chooser.asked.size(), 2);
        // The first chooser call is offered the desktop folder and a suggested name beginning with
        // RBX_, the keyword and the prefecture.
        QCOMPARE(f.chooser.asked[0][0], desktopFolder());
        QVERIFY(f.chooser.asked[0][1].startsWith(u"RBX_ラーメン_北海道("_s));

        // One log line per municipality read: two areas, two lines.
        QCOMPARE(f.logLines().size(), 2);
        QVERIFY(f.logLines()[0].startsWith(u"キーワード:ラーメン、地域:北海道札幌市中央区、"_s));
        QVERIFY(!f.dialog()->isVisible());
        QVERIFY(f.window.isPanelEnabled());
        QCOMPARE(f.window.DownCnt_Nomal(), 1);
        QCOMPARE(f.historyCount(), 1);
        // Column 6 shows the count with 件 appended, so 30 becomes 30件.
        QCOMPARE(f.newestHistory(6).data().toString(), count + u"件"_s);
        QCOMPARE(f.newestHistory(7).data().toString(), u"正常終了"_s);
    }

    // A fresh profile started from the root folder: the save dialog offers
    // the desktop, not the folder the program was started in.
    void saveDialogOpensOnTheDesktop()
    {
        // A temporary HOME holding a Desktop folder; the current folder is set to / so the two
        // possible answers differ.
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkdir(u"Desktop"_s));
        // The old HOME and current folder are kept to be put back after the fixture is gone.
        const QByteArray oldHome = qgetenv("HOME");
        const QString oldCurrent = QDir::currentPath();
        qputenv("HOME", home.path().toLocal8Bit());
        QVERIFY(QDir::setCurrent(u"/"_s));
        QString offered;
        {
            Fixture f;
            f.window.setPauseScale(0);
            // With no test chooser the window opens a real QFileDialog, which the timer below
            // catches as the active modal widget.
            f.window.setFileChooser(nullptr);
            QTimer poll;
            // Every 50 ms the timer looks for a modal QFileDialog, records its folder and rejects
            // it, which cancels the save so the run can end.
            connect(&poll, &QTimer::timeout, this, [&] {
                if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                    offered = dialog->directory().absolutePath();
                    dialog->reject();
                }
            });
            poll.start(50);
            f.window.Cmd_DownLoad_Click();
            QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        }
        QDir::setCurrent(oldCurrent);
        qputenv("HOME", oldHome);
        // Compared only after the environment is restored, since a failing QCOMPARE returns at
        // once and would leave HOME and the current folder changed for later slots.
        QCOMPARE(offered, QDir(home.path()).filePath(u"Desktop"_s));
    }

    void stopAnsweredNoLetsTheRunGoOn()
    {
        Fixture f;
        // A nonzero pacing scale leaves a pause after the first area during which Stop is clicked.
        f.window.setPauseScale(0.3);
        f.chooser.paths = {m_out.filePath(u"go-on.csv"_s)};
        // The stop question is answered いいえ, so the run continues.
        f.prompter.answer(kStopTitle, false);
        f.window.Cmd_DownLoad_Click();

        // One log line: the first area is done and the second not yet logged.
        QTRY_VERIFY_WITH_TIMEOUT(f.logLines().size() == 1, kRunTimeoutMs);
        QVERIFY(f.dialog()->isVisible());
        QVERIFY(f.dialog()->findChild<QLabel *>(u"lbl_info"_s)->text().startsWith(u"【キーワード】:ラーメン 【地域】:北海道"_s));
        // Once an area is read the dialog estimates the time left.
        const QLabel *times = f.dialog()->findChild<QLabel *>(u"lbl_Time"_s);
        QTRY_VERIFY_WITH_TIMEOUT(times->text().contains(u"　残り時間 約"_s), kRunTimeoutMs);
        QVERIFY(times->text().startsWith(u"経過時間 00:0"_s));
        f.dialog()->findChild<QPushButton *>(u"Cmd_Stop"_s)->click();
        // After いいえ the dialog stays open.
        QVERIFY(f.dialog()->isVisible());

        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        QCOMPARE(f.logLines().size(), 2);
        QCOMPARE(f.newestHistory(7).data().toString(), u"正常終了"_s);
        // No partial-save box; the CSV goes to the chooser's path as for an unbroken run.
        QVERIFY(!f.prompter.titles().contains(kPartialTitle));
        QVERIFY(QFile::exists(m_out.filePath(u"go-on.csv"_s)));
    }

    void stopAnsweredYesCutsThePauseShort()
    {
        Fixture f;
        // The pacing pause before the first request lasts half a minute.
        f.window.setPauseScale(10);
        f.window.Cmd_DownLoad_Click();
        // The dialog shows while the pacing pause before the first request is still running.
        QTRY_VERIFY_WITH_TIMEOUT(f.dialog()->isVisible(), kRunTimeoutMs);
        f.dialog()->findChild<QPushButton *>(u"Cmd_Stop"_s)->click();
        // No answer is registered for the stop question, yet the run ends 中断終了 below, so the
        // prompter's reply here stops the run and the dialog hides at once.
        QVERIFY(!f.dialog()->isVisible());

        // Ten seconds, well under the half-minute pause: the stop must cut the pause short rather
        // than wait it out.
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), 10000);
        // Nothing was read: no log line, no save question, and the zero-count box ends the run.
        QVERIFY(f.logLines().isEmpty());
        QCOMPARE(f.newestHistory(7).data().toString(), u"中断終了"_s);
        QCOMPARE(f.prompter.titles(), (QStringList{u"ダウンロード開始！！モードＡ"_s, kStopTitle, u"ダウンロード件数０件"_s}));
        QVERIFY(f.chooser.asked.isEmpty());
        QVERIFY(f.window.isPanelEnabled());
    }

    void stopAnsweredYesOffersWhatWasRead()
    {
        // The second municipality's page is slow: Stop lands while it loads.
        e2e::Simulator slow({u"--delay"_s, u"4000:ad=01102"_s});
        QVERIFY(slow.ready());
        // Points the window at the slow simulator; pointed back at the rig's simulator once the
        // run ends.
        qputenv("NARUTE_DIRECTORY_URL", slow.url().toUtf8());
        Fixture f;
        f.window.setPauseScale(0);
        const QString partial = m_out.filePath(u"partial.csv"_s);
        f.chooser.paths = {partial};
        f.window.Cmd_DownLoad_Click();

        // Stop is clicked once the first area is logged, while the delayed page of 01102 is
        // loading.
        QTRY_VERIFY_WITH_TIMEOUT(f.logLines().size() == 1, kRunTimeoutMs);
        f.dialog()->findChild<QPushButton *>(u"Cmd_Stop"_s)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        qputenv("NARUTE_DIRECTORY_URL", m_rig.sim().url().toUtf8());

        // Only the first area's log line is kept, and the partial file holds 01101's lines alone.
        QCOMPARE(f.logLines().size(), 1);
        QCOMPARE(f.newestHistory(7).data().toString(), u"中断終了"_s);
        QVERIFY(f.prompter.titles().contains(kPartialTitle));
        QCOMPARE(csvLines(partial), truthLines(u"01101"_s) + QStringList(2, QString()));
    }

    // With the option ticked a busy answer is waited out; the dialog's
    // details line counts the requests and the wait as the run goes.
    void busyAnswerIsWaitedOutAndCounted()
    {
        e2e::Simulator busy({u"--busy"_s, u"429:1:ad=01102"_s, u"--retry-after"_s, u"1"_s});
        QVERIFY(busy.ready());
        qputenv("NARUTE_DIRECTORY_URL", busy.url().toUtf8());
        Fixture f;
        f.window.setPauseScale(0);
        const QString saved = m_out.filePath(u"busy.csv"_s);
        f.chooser.paths = {saved};
        auto *politeRetry = f.window.findChild<QCheckBox *>(u"Chk_PoliteRetry"_s);
        QVERIFY(politeRetry);
        politeRetry->setChecked(true);
        // Looked up before the run, since the dialog already exists.
        const QLabel *details = f.dialog()->findChild<QLabel *>(u"lbl_Details"_s);
        QVERIFY(details);
        f.window.Cmd_DownLoad_Click();

        // Waits for the details text, or for the run to end, so a fast run does not hold the test
        // until the timeout; the next check then requires that the label was shown.
        QTRY_VERIFY_WITH_TIMEOUT(!details->text().isEmpty() || !f.window.isDownloading(), kRunTimeoutMs);
        QVERIFY(details->isVisibleTo(f.dialog()));
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        qputenv("NARUTE_DIRECTORY_URL", m_rig.sim().url().toUtf8());

        const QStringList log = f.logLines();
        // Three log lines: the two areas and the retry note at index 1, between them.
        QCOMPARE(log.size(), 3);
        QVERIFY2(log[1].startsWith(u"サービスが混雑しているため、3秒待って再試行します（429 Retry-After: 1、1回目）"_s),
                 qPrintable(log[1]));
        QCOMPARE(f.newestHistory(7).data().toString(), u"正常終了"_s);
        QCOMPARE(csvLines(saved), truthLines(u"01101"_s) + truthLines(u"01102"_s) + QStringList(2, QString()));
        // The count comes from the simulator's own record, so the label's total must include every
        // request it received, the refused one as well.
        const QString requests = QString::number(busy.requests().size());
        QVERIFY2(details->text().startsWith(u"リクエスト "_s + requests + u"　"_s), qPrintable(details->text()));
        // One failed fetch and one busy wait, both from the single 429.
        QVERIFY2(details->text().contains(u"取得失敗 1　混雑待ち 1"_s), qPrintable(details->text()));
    }

    // The stop question holds the run where it is: no request goes out and
    // nothing else is asked until it is answered, and a wait it interrupts
    // still lasts its full length.
    void stopQuestionHoldsTheRun_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("holdMs");
        // いいえ held 2500 ms, longer than the 1500 ms wait, so the wait would have ended while the
        // question was open.
        QTest::newRow("いいえ after the wait") << false << 2500;
        // いいえ held 300 ms, answered while the wait still has time left.
        QTest::newRow("いいえ within the wait") << false << 300;
        // はい held 2500 ms.
        QTest::newRow("はい") << true << 2500;
    }

    void stopQuestionHoldsTheRun()
    {
        QFETCH(bool, yes);
        QFETCH(int, holdMs);
        constexpr int kWaitMs = 1500; // the wait after an area at this scale
        Fixture f;
        f.window.setPauseScale(0.5);
        const QString csv = m_out.filePath(u"held-%1.csv"_s.arg(holdMs));
        f.chooser.paths = {csv};
        f.prompter.answer(kStopTitle, yes);
        qsizetype atOpen = -1;
        qsizetype atAnswer = -1;
        QStringList askedMeanwhile;
        bool runningMeanwhile = false;
        // Runs while the stop question is open. It records the request count at open and after
        // holdMs, the titles shown so far, and whether the run is alive with its dialog visible,
        // so the test can prove the run sent nothing and asked nothing meanwhile.
        f.prompter.onPrompt = [&](const Prompt &p) {
            if (p.title != kStopTitle)
                return;
            atOpen = m_rig.sim().requests().size();
            // qWait keeps events flowing, so the worker thread and the simulator could move on if
            // the run did not hold.
            QTest::qWait(holdMs);
            atAnswer = m_rig.sim().requests().size();
            askedMeanwhile = f.prompter.titles();
            runningMeanwhile = f.window.isDownloading() && f.dialog()->isVisible();
        };
        f.window.Cmd_DownLoad_Click();

        // The first area is logged just before its wait begins.
        QTRY_VERIFY_WITH_TIMEOUT(f.logLines().size() == 1, kRunTimeoutMs);
        // Taken after the first area is logged; both counts taken inside onPrompt must equal it.
        const qsizetype before = m_rig.sim().requests().size();
        f.dialog()->findChild<QPushButton *>(u"Cmd_Stop"_s)->click();
        QCOMPARE(atOpen, before);
        QCOMPARE(atAnswer, atOpen);
        QVERIFY(runningMeanwhile);
        QCOMPARE(askedMeanwhile, (QStringList{u"ダウンロード開始！！モードＡ"_s, kStopTitle}));

        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        const QList<QJsonObject> requests = m_rig.sim().requests();
        // With はい no request follows the stop, the run ends 中断終了 and the partial save is offered.
        if (yes) {
            QCOMPARE(requests.size(), before);
            QCOMPARE(f.newestHistory(7).data().toString(), u"中断終了"_s);
            QVERIFY(f.prompter.titles().contains(kPartialTitle));
            // The stop is noticed at the next area, which the history lists.
            QCOMPARE(f.newestHistory(14).data().toString().split(u'|').size(), 2);
            return;
        }
        QCOMPARE(f.newestHistory(7).data().toString(), u"正常終了"_s);
        QCOMPARE(f.logLines().size(), 2);
        QVERIFY(!f.prompter.titles().contains(kPartialTitle));
        QVERIFY(QFile::exists(csv));
        // With いいえ the run goes on to the second area, so more requests follow.
        QVERIFY(requests.size() > before);
        // Gap between the first request after the click and the last one before it, from the
        // simulator's time stamps. Even with holdMs at 300 it must reach 1500 ms, so the
        // interrupted wait kept its full length. The first area was read, so before is at least
        // one.
        const qint64 gap = requests[before][u"time"_s].toInteger() - requests[before - 1][u"time"_s].toInteger();
        QVERIFY2(gap >= kWaitMs, qPrintable(QString::number(gap)));
    }

    void stopQuestionDuringAFetchHoldsTheNextRequest()
    {
        // The first municipality's pages are slow: the question opens while
        // its first page is loading.
        e2e::Simulator slow({u"--delay"_s, u"2000:ad=01101"_s});
        QVERIFY(slow.ready());
        qputenv("NARUTE_DIRECTORY_URL", slow.url().toUtf8());
        Fixture f;
        f.window.setPauseScale(0);
        f.chooser.paths = {m_out.filePath(u"held-fetch.csv"_s)};
        f.prompter.answer(kStopTitle, false);
        qsizetype atAnswer = -1;
        // Holds the question 4.5 s, longer than the 2 s page delay, so the page in flight arrives
        // while it is open.
        f.prompter.onPrompt = [&](const Prompt &p) {
            if (p.title != kStopTitle)
                return;
            QTest::qWait(4500);
            atAnswer = slow.requests().size();
        };
        // True once any request targets 01101, meaning its first page is in flight.
        const auto firstAreaRequested = [&slow] {
            const QList<QJsonObject> requests = slow.requests();
            return std::any_of(requests.begin(), requests.end(), [](const QJsonObject &r) {
                return r[u"target"_s].toString().contains(u"ad=01101"_s);
            });
        };
        f.window.Cmd_DownLoad_Click();

        QTRY_VERIFY_WITH_TIMEOUT(firstAreaRequested(), kRunTimeoutMs);
        // Counted at the click, with the 01101 request already sent.
        const qsizetype atOpen = slow.requests().size();
        f.dialog()->findChild<QPushButton *>(u"Cmd_Stop"_s)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        qputenv("NARUTE_DIRECTORY_URL", m_rig.sim().url().toUtf8());

        // The page in flight arrives; the next one waits for the answer.
        QCOMPARE(atAnswer, atOpen);
        QVERIFY(slow.requests().size() > atOpen);
        // Answered いいえ, the run finishes both areas.
        QCOMPARE(f.newestHistory(7).data().toString(), u"正常終了"_s);
        QCOMPARE(f.logLines().size(), 2);
    }

    void historyWrittenByTheCliShowsUpAndRestores()
    {
        // The command-line run writes its history to its own data folder; NARUTE_DATA_DIR points
        // the window built next at that folder.
        e2e::CliRunner cli;
        const e2e::CliResult result = cli.run({u"--keyword"_s, u"ラーメン"_s, u"--prefecture"_s, u"北海道"_s,
                                               u"--city"_s, u"函館市"_s, u"--city"_s, u"小樽市"_s, u"--title"_s,
                                               u"--dup"_s, u"1"_s, u"--base-url"_s, m_rig.sim().url(), u"--out"_s,
                                               m_out.filePath(u"cli.csv"_s)});
        QCOMPARE(result.exitCode, 0);
        qputenv("NARUTE_DATA_DIR", cli.dataFolder().toLocal8Bit());
        Fixture f;
        // One entry: the command-line run.
        QCOMPARE(f.historyCount(), 1);
        QCOMPARE(f.newestHistory(2).data().toString(), u"ラーメン"_s);
        QCOMPARE(f.newestHistory(7).data().toString(), u"正常終了"_s);

        // Clicking the entry loads its conditions into the window, which currentConditions reads
        // back.
        f.window.Lsv_Rireki_ItemClick(f.newestHistory());
        const SearchConditions c = f.window.currentConditions();
        QCOMPARE(c.mode, SearchMode::Keyword);
        QCOMPARE(c.keyword, u"ラーメン"_s);
        QCOMPARE(c.prefecture, u"北海道"_s);
        QStringList ticked;
        for (const ConditionRow &row : c.cities) {
            if (row.checked)
                ticked << row.name;
        }
        // Only the two --city values are ticked, in the order given.
        QCOMPARE(ticked, (QStringList{u"函館市"_s, u"小樽市"_s}));
        // --title sets withTitle and --dup 1 gives DuplicateRule::SamePhoneNameAddress.
        QVERIFY(c.withTitle);
        QCOMPARE(c.duplicateRule, DuplicateRule::SamePhoneNameAddress);
    }

    // A saved run's listings are recorded and counted in the window; the
    // same run again with the skip leaves every one of them out, saves
    // nothing and says so in the log.
    void savedListingsAreLeftOutOfTheNextRun()
    {
        Fixture f;
        f.window.setPauseScale(0);
        // Fresh data folder: no saved listings yet.
        QCOMPARE(f.window.findChild<QLabel *>(u"lbl_SavedCount"_s)->text(), u"保存済み掲載：0件"_s);
        f.chooser.paths = {m_out.filePath(u"first.csv"_s)};
        f.window.Cmd_DownLoad_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        const QStringList saved = truthLines(u"01101"_s) + truthLines(u"01102"_s);
        QCOMPARE(csvLines(m_out.filePath(u"first.csv"_s)), saved + QStringList(2, QString()));
        const QString countText = f.window.findChild<QLabel *>(u"lbl_SavedCount"_s)->text();
        // After the save the count has moved off zero; its text is kept to compare after the
        // second run.
        QVERIFY2(countText != u"保存済み掲載：0件"_s, qPrintable(countText));
        // The first run excludes nothing, so no log line mentions 除外.
        for (const QString &line : f.logLines())
            QVERIFY2(!line.contains(u"除外"_s), qPrintable(line));

        // Ticks skip-saved and clears the prompter, so only the second run's boxes are compared.
        f.window.panel()->options()->skipSavedBox()->setChecked(true);
        f.prompter.shown.clear();
        f.window.Cmd_DownLoad_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        // Every listing was saved before, so the run ends with the zero-count box and no save
        // question.
        QCOMPARE(f.prompter.titles(), (QStringList{u"ダウンロード開始！！モードＡ"_s, u"ダウンロード件数０件"_s}));
        // Nothing new was saved, so the count stays as it was.
        QCOMPARE(f.window.findChild<QLabel *>(u"lbl_SavedCount"_s)->text(), countText);
        const QStringList log = f.logLines();
        QCOMPARE(log.size(), 2);
        // The first area keeps none and excludes all of 01101's records; 15 records would read
        // 除外:15件.
        QCOMPARE(log[0], u"キーワード:ラーメン、地域:北海道札幌市中央区、件数:0件、保存済みのため除外:"_s
                             + QString::number(truthLines(u"01101"_s).size()) + u"件、【終了】"_s);
        // The second area either excludes its saved listings or has none at all.
        QVERIFY(log[1].contains(u"、件数:0件、保存済みのため除外:"_s) || log[1].contains(u"【該当結果なし】"_s));
    }
};

// QTEST_MAIN creates the application and runs every private slot in order; the moc include
// supplies the meta-object code for the class declared in this file.
QTEST_MAIN(DownloadTest)
#include "download_test.moc"
