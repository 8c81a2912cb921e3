// The window's part of the run journal: the offer at start-up to save the
// records of a run the program left in the middle, the records of a
// cancelled save kept for the history list, and the history list's
// データを保存 and 続きをダウンロード against the built directory-sim.

#include "app/downloadsession.h"
#include "app/historymodel.h"
#include "app/historypanel.h"
#include "app/historyview.h"
#include "app/journaloffer.h"
#include "app/mainpanel.h"
#include "app/mainwindow.h"
#include "app/progressdialog.h"
#include "conditions/areaselector.h"
#include "conditions/ticklist.h"
#include "harvest/querybuilder.h"
#include "journal/journalfolder.h"
#include "journal/journalwriter.h"
#include "io/cp932.h"
#include "io/openfile.h"

#include "filebytes.h"
#include "sapporolisting.h"
#include "windowrig.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

constexpr int kRunTimeoutMs = 120000;
const QString kRecoveryTitle = u"中断データの保存"_s;
const QString kStartTitle = u"ダウンロード開始！！モードＡ"_s;
const QString kUnsavedTitle = u"未保存データの削除確認"_s;

// The keyword window, unpaced, with what these tests look at.
struct Fixture : KeywordWindow
{
    Fixture() { window.setPauseScale(0); }
    HistoryPanel *history() const { return window.panel()->history(); }
    // Selects the newest history entry, as a click on it does.
    void selectNewest() const
    {
        history()->list()->setCurrentIndex(history()->model()->index(0, 0));
    }
    QString newestResult() const { return history()->model()->index(0, 7).data().toString(); }
    QStringList journals() const { return journalFiles(journalFolderOf(window.dataFolder())); }
    bool canSave() const { return history()->saveRecordsButton()->isEnabled(); }
    bool canContinue() const { return history()->continueRunButton()->isEnabled(); }
};

// A journal as a run leaves it when the program is killed in its second
// page: a start and two pages of records, no end.
QString writeKilledRun(const QString &dataFolder, const SearchConditions &conditions, const QString &runStart)
{
    JournalWriter writer;
    if (!writer.create(journalFolderOf(dataFolder), JournalStart{runStart, conditions, QString(), QString()}).ok)
        return {};
    writer.write(JournalPage{{0, 0}, 1, {sapporoListing(u"らーめん一番"_s, u"011-111-1111"_s)}, {}});
    writer.write(JournalPage{{0, 0}, 2, {sapporoListing(u"麺屋　二代目"_s, u"011-222-2222"_s)}, {}});
    const QString path = writer.path();
    writer.close();
    return path;
}

} // namespace

class JournalWindowTest : public QObject
{
    Q_OBJECT

    SimulatorRig m_rig;
    QTemporaryDir m_out;

    // The file of a run nobody stops, saved at path; the data folder is
    // fresh again afterwards.
    void runUnbroken(const QString &path)
    {
        {
            Fixture f;
            f.chooser.paths = {path};
            f.window.Cmd_DownLoad_Click();
            QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        }
        m_rig.freshData();
    }

    // The same run against sim, which answers the second area slowly,
    // stopped there; later runs read from the rig's simulator again.
    void stopInSecondArea(Fixture &f, const e2e::Simulator &sim)
    {
        qputenv("NARUTE_DIRECTORY_URL", sim.url().toUtf8());
        f.window.Cmd_DownLoad_Click();
        QTRY_VERIFY_WITH_TIMEOUT(f.logLines().size() == 1, kRunTimeoutMs);
        f.window.session()->progressDialog()->findChild<QPushButton *>(u"Cmd_Stop"_s)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        qputenv("NARUTE_DIRECTORY_URL", m_rig.sim().url().toUtf8());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_rig.start()); }
    void init() { m_rig.freshData(); }

    // Kept for later, the question comes again at the next start; saved, the
    // records are in the file and the journal, which can still be
    // continued, is asked about no more.
    void recoveryOfferAtStartUp()
    {
        Fixture f;
        const QString journal = writeKilledRun(f.window.dataFolder(), f.window.currentConditions(), u"2026/12/01 9:05:07"_s);
        QVERIFY(!journal.isEmpty());

        f.prompter.answer(kRecoveryTitle, false);
        f.window.offerRecovery();
        QCOMPARE(f.prompter.titles(), QStringList{kRecoveryTitle});
        const Prompt question = f.prompter.shown[0];
        QCOMPARE(question.buttons, PromptButtons::YesNo);
        for (const QString &part : {u"キーワード:ラーメン"_s, u"北海道 札幌市中央区、札幌市北区"_s,
                                    u"2026/12/01 09:05:07"_s, u"2件"_s})
            QVERIFY2(question.text.contains(part), qPrintable(question.text));
        // Line ends as in every other box.
        QCOMPARE(question.text.count(u'\n'), question.text.count(u"\r\n"_s));
        QVERIFY(f.chooser.asked.isEmpty());

        const QString saved = m_out.filePath(u"recovered.csv"_s);
        f.chooser.paths = {saved};
        f.window.offerRecovery();
        QCOMPARE(f.prompter.titles().count(kRecoveryTitle), 2);
        QCOMPARE(f.chooser.asked.size(), 1);
        QVERIFY(f.chooser.asked[0][1].startsWith(u"RBX_ラーメン_北海道("_s));
        const QStringList lines = csvLines(saved);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].contains(u"らーめん一番"_s));
        QVERIFY(lines[1].contains(u"麺屋　二代目"_s));
        QVERIFY(QFile::exists(journal));

        const qsizetype asked = f.prompter.shown.size();
        f.window.offerRecovery();
        QCOMPARE(f.prompter.shown.size(), asked);

        // The history list shows the hour with a leading zero, the journal
        // as the history file writes it; both name the run.
        QCOMPARE(runStartTime(u"2026/12/01 09:05:07"_s), runStartTime(u"2026/12/01 9:05:07"_s));
        QVERIFY(runStartTime(u"2026/12/01 9:05:07"_s).isValid());
    }

    // A journal with a line that cannot be read: the window names the line
    // before saving, saves the records of the lines around it, and keeps the
    // journal.
    void damagedJournalIsSavedAroundItsBadLine()
    {
        Fixture f;
        const QString journal = writeKilledRun(f.window.dataFolder(), f.window.currentConditions(), u"2026/12/01 9:05:07"_s);
        QVERIFY(!journal.isEmpty());
        QList<QByteArray> lines = readBytes(journal).split('\n');
        lines.insert(2, "{\"e\":\"page\",\"broken");
        QVERIFY(writeBytes(journal, lines.join('\n')));
        const QString saved = m_out.filePath(u"damaged.csv"_s);
        f.chooser.paths = {saved};
        f.window.offerRecovery();
        const QList<Prompt> damage = [&] {
            QList<Prompt> found;
            for (const Prompt &p : std::as_const(f.prompter.shown))
                if (p.text.contains(u"作業ファイルの3行目を読み取れません。"_s))
                    found << p;
            return found;
        }();
        QCOMPARE(damage.size(), 1);
        QVERIFY(damage[0].text.contains(QDir::toNativeSeparators(journal)));
        const QString text = cp932::decode(readBytes(saved));
        QVERIFY2(text.contains(u"らーめん一番"_s) && text.contains(u"麺屋　二代目"_s), qPrintable(text));
        QVERIFY(QFile::exists(journal));
    }

    // A workbook saved from the window names its sheet after the run's
    // condition and prefecture.
    void savedWorkbookNamesItsSheet()
    {
        Fixture f;
        QVERIFY(!writeKilledRun(f.window.dataFolder(), f.window.currentConditions(), u"2026/12/01 9:05:07"_s).isEmpty());
        const QString saved = m_out.filePath(u"recovered.xlsx"_s);
        f.chooser.paths = {saved};
        f.chooser.format = ExportFormat::Xlsx;
        f.window.offerRecovery();
        QProcess unzip;
        unzip.start(u"unzip"_s, {u"-p"_s, saved, u"xl/workbook.xml"_s});
        QVERIFY(unzip.waitForFinished(10000));
        const QString book = QString::fromUtf8(unzip.readAllStandardOutput());
        QVERIFY2(book.contains(u"<sheet name=\"ラーメン_北海道\""_s), qPrintable(book));
        // The boxes around the save name the workbook, not a CSV file.
        const QStringList titles = f.prompter.titles();
        QVERIFY2(titles.contains(u"ダウンロードExcelブック出力確認"_s), qPrintable(titles.join(u'|')));
        QVERIFY2(titles.contains(u"ダウンロードExcelブック出力完了"_s), qPrintable(titles.join(u'|')));
        for (const Prompt &shown : std::as_const(f.prompter.shown))
            QVERIFY2(!shown.text.contains(u"CSVファイル"_s) && !shown.title.contains(u"CSVファイル"_s),
                     qPrintable(shown.title + u": "_s + shown.text));
    }

    // A journal with nothing in it, or one a running program still writes,
    // is not offered; deleting the history removes every journal but that one.
    void deletingTheHistoryRemovesIdleJournals()
    {
        Fixture f;
        const SearchConditions c = f.window.currentConditions();
        const QString killed = writeKilledRun(f.window.dataFolder(), c, u"2026/12/01 9:05:07"_s);
        JournalWriter empty;
        QVERIFY(empty.create(journalFolderOf(f.window.dataFolder()), JournalStart{u"2026/12/01 9:00:00"_s, c, {}, {}}).ok);
        const QString emptyPath = empty.path();
        empty.close();
        JournalWriter running;
        QVERIFY(running.create(journalFolderOf(f.window.dataFolder()), JournalStart{u"2026/12/02 10:00:00"_s, c, {}, {}}).ok);
        running.write(JournalPage{{0, 0}, 1, {sapporoListing(u"営業中"_s, u"011-333-3333"_s)}, {}});
        QVERIFY(QFile::exists(emptyPath));
        QCOMPARE(recoverableJournals(f.window.dataFolder()).size(), 1);

        // Records never saved are asked about once more; いいえ keeps them.
        f.prompter.answer(kUnsavedTitle, false);
        f.window.Cmd_Del_Rireki_Click();
        QCOMPARE(f.prompter.titles(), (QStringList{u"履歴情報を削除確認"_s, kUnsavedTitle}));
        QVERIFY2(f.prompter.shown[1].text.contains(u"1回分、2件"_s), qPrintable(f.prompter.shown[1].text));
        QVERIFY(QFile::exists(killed));
        QVERIFY(QFile::exists(emptyPath));

        f.window.Cmd_Del_Rireki_Click();
        QVERIFY(!QFile::exists(killed));
        QVERIFY(!QFile::exists(emptyPath));
        QCOMPARE(f.journals(), QStringList{running.path()});
    }

    // A run killed mid-way has no history entry: the start-up question
    // offers to continue it, and the continued run ends as an unbroken one.
    void killedRunContinuedFromTheStartUpQuestion()
    {
        Fixture f;
        const QString journal = writeKilledRun(f.window.dataFolder(), f.window.currentConditions(), u"2026/12/01 9:05:07"_s);
        QVERIFY(!journal.isEmpty());
        const QString saved = m_out.filePath(u"continued-killed.csv"_s);
        f.chooser.paths = {saved};
        f.prompter.actionAnswers = {kRecoveryTitle};
        f.window.offerRecovery();
        QCOMPARE(f.prompter.actionCaptions, QStringList{u"続きをダウンロード"_s});
        QVERIFY(f.prompter.shown[0].text.contains(u"「続きをダウンロード」を選ぶと"_s));
        QVERIFY(f.window.isDownloading());
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);

        QCOMPARE(f.prompter.titles().first(2), (QStringList{kRecoveryTitle, kStartTitle}));
        const QStringList expected = truthLines(u"01101"_s) + truthLines(u"01102"_s);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(csvLines(saved), expected + QStringList(2, QString()));
        QCOMPARE(f.history()->model()->rowCount(), 1);
        QCOMPARE(f.newestResult(), u"正常終了"_s);
        QVERIFY(f.journals().isEmpty());
    }

    void cancelledSaveIsSavedFromTheHistoryList()
    {
        Fixture f;
        f.window.Cmd_DownLoad_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        QCOMPARE(f.chooser.asked.size(), 1);
        QCOMPARE(f.newestResult(), u"正常終了"_s);
        QCOMPARE(f.logLines().count(kSaveLaterLine.toString()), 1);
        QCOMPARE(f.logLines().last(), kSaveLaterLine.toString());

        QVERIFY(!f.canSave());
        f.selectNewest();
        QVERIFY(f.canSave());
        QVERIFY(!f.canContinue());
        const QList<QAction *> actions = f.history()->journalActions();
        QCOMPARE(actions.size(), 2);
        QVERIFY(actions[0]->isEnabled());
        QVERIFY(!actions[1]->isEnabled());

        const QString saved = m_out.filePath(u"later.csv"_s);
        f.chooser.paths = {saved};
        f.history()->saveRecordsButton()->click();
        const QStringList expected = truthLines(u"01101"_s) + truthLines(u"01102"_s);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(csvLines(saved), expected + QStringList(2, QString()));
        QVERIFY(f.prompter.titles().endsWith(u"ダウンロードCSVファイル出力完了"_s));
        // A finished run's journal goes once its records are saved.
        QVERIFY(f.journals().isEmpty());
        QVERIFY(!f.canSave());
    }

    // Stopped in its second area and continued from the history list, the
    // run ends with the file an unbroken run writes.
    void stoppedRunContinuedFromTheHistoryList()
    {
        const QString unbroken = m_out.filePath(u"unbroken.csv"_s);
        runUnbroken(unbroken);
        QVERIFY(readBytes(unbroken).size() > 0);

        e2e::Simulator slow({u"--delay"_s, u"4000:ad=01102"_s});
        QVERIFY(slow.ready());
        Fixture f;
        f.prompter.answer(u"ダウンロード中断"_s, false);
        stopInSecondArea(f, slow);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(f.newestResult(), u"中断終了"_s);
        QVERIFY(f.chooser.asked.isEmpty());

        f.selectNewest();
        QVERIFY(f.canContinue());
        QVERIFY(f.canSave());
        const QString continued = m_out.filePath(u"continued.csv"_s);
        f.chooser.paths = {continued};
        const qsizetype starts = f.prompter.titles().count(kStartTitle);
        f.history()->continueRunButton()->click();
        QVERIFY(f.window.isDownloading());
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        QCOMPARE(f.prompter.titles().count(kStartTitle), starts + 1);

        QCOMPARE(readBytes(continued), readBytes(unbroken));
        QCOMPARE(f.history()->model()->rowCount(), 2);
        QCOMPARE(f.newestResult(), u"正常終了"_s);
        QVERIFY(f.journals().isEmpty());
    }

    // A stopped run whose partial file was saved, continued into that same
    // file, adds only the records the file lacks: no second title line, no
    // record twice.
    void stoppedRunContinuedIntoItsPartialFile()
    {
        const QString unbroken = m_out.filePath(u"whole.csv"_s);
        runUnbroken(unbroken);
        const QByteArray expected = readBytes(unbroken);

        e2e::Simulator slow({u"--delay"_s, u"4000:ad=01102"_s});
        QVERIFY(slow.ready());
        Fixture f;
        const QString partialPath = m_out.filePath(u"partial.csv"_s);
        f.prompter.answer(u"ダウンロード中断"_s, true);
        f.chooser.paths = {partialPath};
        stopInSecondArea(f, slow);
        if (QTest::currentTestFailed())
            return;
        const QByteArray partial = readBytes(partialPath);
        QCOMPARE(partial, expected);

        f.selectNewest();
        QVERIFY(f.canContinue());
        f.chooser.paths = {partialPath};
        f.history()->continueRunButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        // The second area has no listings: the partial file holds the whole
        // run already, and stays as it is.
        QCOMPARE(readBytes(partialPath), expected);
        QCOMPARE(f.newestResult(), u"正常終了"_s);
    }

    // At start-up the window removes what an export killed before its file
    // took its name left behind, and says so in the run log; a file of the
    // same name form that a running writer holds, or a name our writers do
    // not give, stays.
    void leftoversOfAKilledExportAreRemovedAtStartUp()
    {
        Fixture f;
        const QString target = m_out.filePath(u"killed.csv"_s);
        JournalWriter writer;
        QVERIFY(writer.create(journalFolderOf(f.window.dataFolder()),
                              JournalStart{u"2026/12/01 9:05:07"_s, f.window.currentConditions(), {}, {}})
                    .ok);
        writer.write(JournalPage{{0, 0}, 1, {sapporoListing(u"らーめん一番"_s, u"011-111-1111"_s)}, {}});
        writer.write(JournalExporting{target, 0});
        writer.close();
        const QString leftover = target + u".narute-0a1b2c"_s;
        const QString held = target + u".narute-zz0000"_s;
        const QString foreign = target + u".backup"_s;
        for (const QString &path : {leftover, held, foreign})
            QVERIFY(writeBytes(path, "x"));
        OpenFile holder;
        QVERIFY(holder.openForAppend(held) && holder.lock(0));

        f.prompter.answer(kRecoveryTitle, false);
        f.window.offerRecovery();
        QVERIFY(!QFile::exists(leftover));
        QVERIFY(QFile::exists(held));
        QVERIFY(QFile::exists(foreign));
        const QStringList said = f.logLines().filter(QDir::toNativeSeparators(leftover));
        QCOMPARE(said.size(), 1);
        QVERIFY(said[0].contains(u"一時ファイルを削除しました"_s));
    }

    // Continued from the history list, a run reads from the service it read
    // from, not from the one a new run would take today.
    void continuedRunReadsFromItsOwnService()
    {
        const QString unbroken = m_out.filePath(u"unbroken-own.csv"_s);
        runUnbroken(unbroken);

        e2e::Simulator own({u"--delay"_s, u"2000:ad=01102"_s});
        QVERIFY(own.ready());
        Fixture f;
        f.prompter.answer(u"ダウンロード中断"_s, false);
        stopInSecondArea(f, own);
        if (QTest::currentTestFailed())
            return;
        // Nothing listens there: a request that goes there fails.
        qputenv("NARUTE_DIRECTORY_URL", "http://127.0.0.1:1");

        f.selectNewest();
        const QString continued = m_out.filePath(u"continued-own.csv"_s);
        f.chooser.paths = {continued};
        const qsizetype requests = own.requests().size();
        f.history()->continueRunButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!f.window.isDownloading(), kRunTimeoutMs);
        qputenv("NARUTE_DIRECTORY_URL", m_rig.sim().url().toUtf8());
        QCOMPARE(f.newestResult(), u"正常終了"_s);
        QVERIFY(own.requests().size() > requests);
        QCOMPARE(readBytes(continued), readBytes(unbroken));
    }
};

QTEST_MAIN(JournalWindowTest)
#include "journal_test.moc"
