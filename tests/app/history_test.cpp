/*
 * Checks the window's history list: loading a history file from an isolated data folder, its order
 * and sorting, and restoring search conditions from a row. Each Fixture builds a MainWindow with a
 * scripted prompter and an error runner that collects reports instead of showing them, then calls
 * Form_Load, which reads the history. Each test therefore writes its history lines before creating
 * the Fixture. IsolatedSettings is created once for the whole run, while init gives each test a
 * fresh data folder. The table-driven tests call init again for each case so the file holds only
 * that case's entry.
 */
#include "app/historymodel.h"
#include "app/historypanel.h"
#include "app/historyview.h"
#include "app/mainpanel.h"
#include "app/mainwindow.h"
#include "conditions/areaselector.h"
#include "conditions/columnpanel.h"
#include "conditions/industrypanel.h"
#include "conditions/searchmodepanel.h"
#include "conditions/ticklist.h"
#include "output/historyentry.h"
#include "output/historyfile.h"
#include "io/cp932.h"
#include "support/errorreportdialog.h"


#include "industryhistoryentry.h"
#include "isolatedsettings.h"
#include "testdatafolder.h"
#include "titledprompter.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

const QString kRestoreTag = u"F01_RBX_APP_MAIN(Lsv_Rireki_ItemClick)"_s;

// An entry as a run leaves it: 飲食店 in 東京都, two minor categories.
HistoryEntry industryEntry()
{
    return industryHistoryEntry(u"喫茶店|すし店"_s);
}

// Names of the checked rows, in the list's own row order.
QStringList tickedNames(const TickList &list)
{
    QStringList names;
    for (const ConditionRow &row : list.rows()) {
        if (row.checked)
            names << row.name;
    }
    return names;
}

// True only if each item's name is bold and blue exactly when ticked and neither otherwise; one
// mismatch fails.
bool styledTicked(const TickList &list)
{
    for (const QTreeWidgetItem *item : list.items()) {
        const bool bold = item->font(TickList::kNameColumn).bold();
        const bool blue = item->foreground(TickList::kNameColumn).color() == QColor(0, 0, 192);
        if (TickList::isTicked(item) != bold || bold != blue)
            return false;
    }
    return true;
}

} // namespace

class HistoryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<IsolatedSettings> m_settings;
    std::unique_ptr<TestDataFolder> m_data;

    // Each call adds one line to the history file in the current data folder and must report ok;
    // the tests read back one entry per valid line.
    void write(const QString &line) const { QVERIFY(Rireki_File_OutPut(m_data->path(), line).ok); }

    struct Fixture
    {
        TitledPrompter prompter;
        MainWindow window;
        QList<ErrorReport> reports;

        Fixture()
        {
            window.setPrompter(&prompter);
            // Reports are collected instead of running the dialog, so a failure neither blocks the
            // test nor goes unnoticed.
            window.setErrorDialogRunner([this](ErrorReportDialog &dialog) { reports << dialog.report(); });
            // Called last, after the prompter and runner are set, so failures while loading reach
            // them.
            window.Form_Load();
        }
        HistoryView *list() const { return window.panel()->history()->list(); }
        HistoryModel *model() const { return window.panel()->history()->model(); }
        int count() const { return model()->rowCount(); }
        QString text(int row, int column) const { return model()->index(row, column).data().toString(); }
        // A click on the history row with this running number.
        void click(const QString &number)
        {
            for (int row = 0; row < count(); ++row) {
                // The running number is compared after trimming, because the number column pads
                // short numbers with spaces, as in "  1".
                if (text(row, 0).trimmed() == number)
                    return window.Lsv_Rireki_ItemClick(model()->index(row, 0));
            }
            // QFAIL returns from click, so a wrong number ends the test instead of clicking
            // nothing.
            QFAIL("no such history row");
        }
        IndustryPanel *industry() const { return window.panel()->search()->industry(); }
        TickList *minors() const { return industry()->minorList(); }
        TickList *cities() const { return window.panel()->area()->choList(); }
        QPlainTextEdit *log() const { return window.findChild<QPlainTextEdit *>(u"txt_out_main"_s); }
    };

private Q_SLOTS:
    void initTestCase() { m_settings = std::make_unique<IsolatedSettings>(); }

    void init()
    {
        // Each test starts with an empty data folder, so only the lines it writes are loaded.
        m_data = std::make_unique<TestDataFolder>();
    }

    // A named pipe in place of the history file would hold the window before
    // it appears: the list is refused with a report and the window comes up.
    // Should the window wait on the pipe after all, a writer unblocks it
    // after a while, and the test fails instead of hanging.
    void historyPipeDoesNotHoldTheWindow()
    {
        const QString pipe = historyFilePath(m_data->path());
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        std::atomic<bool> shown{false};
        std::atomic<bool> unblocked{false};
        // Polls every 50 ms for up to 20 s. If the window is still not built, opening the pipe's
        // write end without blocking releases a reader stuck in open. unblocked records this so
        // the test fails instead of hanging.
        std::thread watchdog([&] {
            for (int waited = 0; waited < 20000 && !shown; waited += 50)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (shown)
                return;
            unblocked = true;
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
        {
            Fixture f;
            // Set only after the Fixture's constructor, and so Form_Load, has returned.
            shown = true;
            watchdog.join();
            QVERIFY(!unblocked);
            QCOMPARE(f.reports.size(), 1);
            // One report is expected, under the history load tag, whose description names the
            // refusal of a file that is not regular.
            QCOMPARE(f.reports[0].Err_Proc, kHistoryLoadErrorTag.toString());
            QVERIFY(f.reports[0].Err_Description.contains(u"not a regular file"_s));
            QCOMPARE(f.count(), 0);
        }
    }

    void listShowsNewestFirstAndSortsOnHeaderClicks()
    {
        HistoryEntry first = industryEntry();
        HistoryEntry second = industryEntry();
        second.count = u"0"_s;
        second.result = u"中断終了"_s;
        // Five lines are written, but only three are valid entries, numbered 1 to 3; the empty and
        // short lines take no number.
        write(first.toLine());
        write(u""_s);
        write(u"a,b,c,"_s); // too short: skipped, no number taken
        write(second.toLine());
        write(first.toLine().section(u',', 0, 20) + u","_s); // an older 21-field entry
        Fixture f;

        QCOMPARE(f.count(), 3);
        // Newest first: entry 3, the older 21-field line, is on top, padded to width three.
        QCOMPARE(f.text(0, 0), u"  3"_s);
        QCOMPARE(f.text(2, 0), u"  1"_s);
        QCOMPARE(f.text(1, 4), u"2026/12/06 09:05:03"_s);
        QCOMPARE(f.text(1, 6), u"0件"_s);
        QCOMPARE(f.text(1, 7), u"中断終了"_s);
        QCOMPARE(f.text(0, 22), u"0"_s); // ChkGyo of the old entry
        QCOMPARE(f.model()->index(1, 6).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::AlignRight | Qt::AlignVCenter);

        // The first click on the number column sorts ascending, the second descending.
        Q_EMIT f.list()->header()->sectionClicked(0);
        QCOMPARE(f.text(0, 0), u"  1"_s);
        Q_EMIT f.list()->header()->sectionClicked(0);
        QCOMPARE(f.text(0, 0), u"  3"_s);
        // Any column turns the direction; equal texts keep their order.
        Q_EMIT f.list()->header()->sectionClicked(7);
        QCOMPARE((QStringList{f.text(0, 0), f.text(1, 0), f.text(2, 0)}), (QStringList{u"  2"_s, u"  3"_s, u"  1"_s}));
        Q_EMIT f.list()->header()->sectionClicked(6);
        QCOMPARE((QStringList{f.text(0, 6), f.text(1, 6), f.text(2, 6)}), (QStringList{u"120件"_s, u"120件"_s, u"0件"_s}));
    }

    // Like the other report lists of the window: light yellow while it has
    // the focus, white again when the focus moves on.
    void listTurnsLightYellowWhileFocused()
    {
        write(industryEntry().toLine());
        Fixture f;
        f.window.show();
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QCOMPARE(f.list()->palette().color(QPalette::Base), QColor(255, 255, 255));
        f.list()->setFocus();
        QTRY_COMPARE(f.list()->palette().color(QPalette::Base), QColor(255, 255, 192));
        f.cities()->setFocus();
        QTRY_COMPARE(f.cities()->palette().color(QPalette::Base), QColor(255, 255, 192));
        QCOMPARE(f.list()->palette().color(QPalette::Base), QColor(255, 255, 255));
    }

    void newestStaysOnTopPastEntry999()
    {
        QFile file(historyFilePath(m_data->path()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray line = cp932::encode(industryEntry().toLine()) + "\r\n";
        for (int i = 0; i < 1001; ++i)
            file.write(line);
        file.close();
        Fixture f;
        // The newest, 1001, is on top and row 2 is 999. This holds only if numbers are ordered as
        // numbers: as text, "999" would come before "1001".
        QCOMPARE(f.text(0, 0), u"1001"_s);
        QCOMPARE(f.text(2, 0), u"999"_s);
    }

    // A long history loads whole, newest on top, sorts by number past any
    // number of digits and restores an entry from deep in the list.
    void twoHundredThousandEntries()
    {
        constexpr int kEntries = 200000;
        HistoryEntry oldest = industryEntry();
        oldest.GyoChu = u"小売業"_s;
        oldest.Shiku = u"渋谷区"_s;
        HistoryEntry newest = industryEntry();
        newest.count = u"7"_s;
        // The oldest and newest differ from the filler lines, so their rows and the restored
        // conditions can be told apart.
        QByteArray bytes = cp932::encode(oldest.toLine()) + "\r\n";
        const QByteArray line = cp932::encode(industryEntry().toLine()) + "\r\n";
        // Reserved once to avoid repeated reallocation while about 200000 lines are appended.
        bytes.reserve(line.size() * kEntries);
        for (int i = 2; i < kEntries; ++i)
            bytes += line;
        bytes += cp932::encode(newest.toLine()) + "\r\n";
        QFile file(historyFilePath(m_data->path()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();

        Fixture f;
        QCOMPARE(f.count(), kEntries);
        QCOMPARE(f.text(0, 0), u"200000"_s);
        QCOMPARE(f.text(0, 6), u"7件"_s);
        QCOMPARE(f.text(kEntries - 1, 0), u"  1"_s);
        QCOMPARE(f.text(kEntries - 1, 11), u"小売業"_s);

        Q_EMIT f.list()->header()->sectionClicked(0);
        // Ascending by number: rows 999 and 1000 hold entries 1000 and 1001, past the change from
        // three to four digits.
        QCOMPARE((QStringList{f.text(0, 0), f.text(1, 0), f.text(999, 0), f.text(1000, 0)}),
                 (QStringList{u"  1"_s, u"  2"_s, u"1000"_s, u"1001"_s}));
        QCOMPARE(f.text(kEntries - 1, 0), u"200000"_s);

        // After the ascending sort, row 0 is entry 1, the oldest. Clicking its fourth column must
        // still restore its municipality, 渋谷区.
        f.window.Lsv_Rireki_ItemClick(f.model()->index(0, 3));
        QCOMPARE(tickedNames(*f.cities()), QStringList{u"渋谷区"_s});
        QVERIFY(f.prompter.shown.isEmpty());
    }

    void industryEntryRestoresEveryCondition()
    {
        write(industryEntry().toLine());
        Fixture f;
        // Text put in the log beforehand, so the later check can show that restoring empties it.
        f.window.findChild<QPlainTextEdit *>(u"txt_out_main"_s)->setPlainText(u"前回のログ"_s);
        f.click(u"1"_s);

        const SearchConditions c = f.window.currentConditions();
        QCOMPARE(c.mode, SearchMode::Industry);
        QCOMPARE(c.majorIndex, 13);
        QCOMPARE(c.middleName, u"飲食店"_s);
        QVERIFY(!c.allMinors);
        QCOMPARE(tickedNames(*f.minors()), (QStringList{u"すし店"_s, u"喫茶店"_s}));
        QVERIFY(styledTicked(*f.minors()));
        QCOMPARE(c.prefecture, u"東京都"_s);
        QCOMPARE(tickedNames(*f.cities()), (QStringList{u"港区"_s, u"新宿区"_s}));
        QVERIFY(styledTicked(*f.cities()));
        // The first match heads the visible part of the list.
        QCOMPARE(f.cities()->indexAt(QPoint(1, 1)).row(), f.cities()->indexOfTopLevelItem(f.cities()->tickByName(u"港区"_s)));

        QCOMPARE(c.columns.positions[0], (ColumnPosition{7, true}));
        QCOMPARE(c.columns.positions[2], (ColumnPosition{2, false}));
        QCOMPARE(c.columns.positions[7], (ColumnPosition{0, true}));
        QVERIFY(c.columns.quote && c.withTitle && c.mailOnly && !c.faxOnly);
        QCOMPARE(c.duplicateRule, DuplicateRule::SameNameAddress);
        QCOMPARE(f.window.findChild<QPushButton *>(u"Cmd_Col_0"_s)->text(), u"番地以下"_s);
        QVERIFY(f.window.findChild<QPlainTextEdit *>(u"Txt_Col_Sample"_s)->toPlainText().startsWith(u"\"番地以下\",\"回線種別\",\"ＦＡＸ\""_s));
        QVERIFY(f.log()->toPlainText().isEmpty());
        QVERIFY(f.prompter.shown.isEmpty());
    }

    void otherEntriesRestoreTheirOwnWay()
    {
        // Each case changes one field of the standard entry, restores it with a click and checks
        // the result.
        struct Case
        {
            const char *what;
            std::function<void(HistoryEntry &)> change;
            std::function<void(const Fixture &)> check;
        };
        const Case cases[] = {
            {"all minors: none ticked, scope 全て",
             [](HistoryEntry &e) { e.ChkGyo = u"1"_s; },
             [](const Fixture &f) {
                 QVERIFY(f.window.currentConditions().allMinors);
                 QVERIFY(tickedNames(*f.minors()).isEmpty());
             }},
            {"keyword", [](HistoryEntry &e) { e.TypeID = u"1"_s, e.Key = u"ラーメン"_s; },
             [](const Fixture &f) {
                 QCOMPARE(f.window.currentConditions().mode, SearchMode::Keyword);
                 QCOMPARE(f.window.currentConditions().keyword, u"ラーメン"_s);
             }},
            {"company name", [](HistoryEntry &e) { e.TypeID = u"2"_s, e.Key = u"山田商店"_s; },
             [](const Fixture &f) {
                 QCOMPARE(f.window.currentConditions().mode, SearchMode::CompanyName);
                 QCOMPARE(f.window.currentConditions().companyName, u"山田商店"_s);
             }},
            {"a municipality that no longer exists", [](HistoryEntry &e) { e.Shiku = u"港区|幻町|新宿区"_s; },
             [](const Fixture &f) { QCOMPARE(tickedNames(*f.cities()), (QStringList{u"港区"_s, u"新宿区"_s})); }},
            {"a middle category that no longer exists", [](HistoryEntry &e) { e.GyoChu = u"幻業"_s; },
             [](const Fixture &f) {
                 QCOMPARE(f.window.currentConditions().prefecture, u"東京都"_s);
                 QCOMPARE(f.window.currentConditions().duplicateRule, DuplicateRule::SameNameAddress);
             }},
        };
        for (const Case &c : cases) {
            // A fresh data folder for each case, so the history holds only this case's entry,
            // numbered 1.
            init();
            HistoryEntry e = industryEntry();
            c.change(e);
            write(e.toLine());
            Fixture f;
            f.click(u"1"_s);
            // Names the case in the output, so a failing check can be traced to it.
            qInfo() << c.what;
            c.check(f);
            QVERIFY(f.prompter.shown.isEmpty());
        }
    }

    void olderEntryRestoresChosenMinors()
    {
        // The older 21-field form lacks ChkGyo, yet its listed minors must be ticked and the
        // all-minors scope left off.
        write(industryEntry().toLine().section(u',', 0, 20) + u","_s);
        Fixture f;
        f.click(u"1"_s);
        QVERIFY(!f.window.currentConditions().allMinors);
        QCOMPARE(tickedNames(*f.minors()), (QStringList{u"すし店"_s, u"喫茶店"_s}));
    }

    void damagedEntryStopsWhereTheDamageIs()
    {
        // Two damaged column tag lists: eleven tags, and the same eleven plus 99.
        for (const QString &tags : {u"0|1|2|3|4|5|6|7|8|9|10"_s, u"0|1|2|3|4|5|6|7|8|9|10|99"_s}) {
            init();
            HistoryEntry e = industryEntry();
            e.ColTag = tags;
            write(e.toLine());
            Fixture f;
            f.click(u"1"_s);

            // One report under the restore tag is expected, along with a disabled panel and a
            // visible error label.
            QCOMPARE(f.reports.size(), 1);
            QCOMPARE(f.reports[0].Err_Proc, u"F01_RBX_APP_MAIN(Lsv_Rireki_ItemClick)"_s);
            QVERIFY(!f.window.isPanelEnabled());
            QVERIFY(f.window.findChild<QLabel *>(u"lbl_ERR"_s)->isVisibleTo(&f.window));
            // Restored before the damage: the area. Not after it: columns, rule.
            QCOMPARE(tickedNames(*f.cities()), (QStringList{u"港区"_s, u"新宿区"_s}));
            QCOMPARE(f.window.currentConditions().columns, ColumnSet());
            QCOMPARE(f.window.currentConditions().duplicateRule, DuplicateRule::None);
        }
    }

    void deleteAsksThenEmptiesTheListAndResets()
    {
        write(industryEntry().toLine());
        Fixture f;
        f.click(u"1"_s);
        const Prompt question{u"履歴情報を削除してもよろしいですか？"_s, u"履歴情報を削除確認"_s, PromptIcon::Question,
                              PromptButtons::OkCancel};

        // The first answer is No. The list, the file and the restored conditions must all stay as
        // they were.
        f.prompter.answer(question.title, false);
        f.window.findChild<QPushButton *>(u"Cmd_Del_Rireki"_s)->click();
        QCOMPARE(f.prompter.shown, QList<Prompt>{question});
        QCOMPARE(f.count(), 1);
        QVERIFY(QFile::exists(historyFilePath(m_data->path())));
        QCOMPARE(f.window.currentConditions().prefecture, u"東京都"_s);

        // With no answer queued the delete proceeds. The list empties, the file is removed, and
        // the conditions return to their defaults (北海道, the default column set).
        f.window.findChild<QPushButton *>(u"Cmd_Del_Rireki"_s)->click();
        QCOMPARE(f.count(), 0);
        QVERIFY(!QFile::exists(historyFilePath(m_data->path())));
        QCOMPARE(f.window.currentConditions().prefecture, u"北海道"_s);
        QCOMPARE(f.window.currentConditions().columns, ColumnSet());
    }
};

QTEST_MAIN(HistoryTest)
#include "history_test.moc"
