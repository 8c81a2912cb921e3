// 条件を保存… and 条件を読み込み… of the history list's menu: an entry's
// conditions saved to a file and put back into another window, and a file
// the program cannot fully read refused with a message.

#include "app/conditionsfilecontrol.h"
#include "app/historymodel.h"
#include "app/historypanel.h"
#include "app/historyview.h"
#include "app/mainpanel.h"
#include "app/mainwindow.h"
#include "app/sharedstoredialog.h"
#include "conditions/runoptionspanel.h"
#include "conditions/teamoptionsrow.h"
#include "journal/conditionsfile.h"
#include "journal/conditionsjson.h"
#include "output/historyentry.h"
#include "output/historyfile.h"
#include "settings/settingsfile.h"
#include "support/errorreportdialog.h"

#include "industryhistoryentry.h"
#include "isolatedsettings.h"
#include "testdatafolder.h"
#include "titledprompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

// 飲食店 in 東京都, one minor category, two wards, columns rearranged.
HistoryEntry industryEntry()
{
    // The saved-file checks below read back this entry's 飲食店, 東京都 and its two wards 港区 and 新宿区.
    return industryHistoryEntry(u"喫茶店"_s);
}

// A test fixture holding one main window. It has a recording prompter, an error-dialog runner that
// does nothing, and a file chooser that returns whatever `chosen` holds, so a test sets `chosen`
// before picking a menu action. The prompter is declared before the window, so it is built first
// and destroyed last.
struct Window
{
    TitledPrompter prompter;
    MainWindow window;
    QString chosen;

    Window()
    {
        window.setPrompter(&prompter);
        // With a no-op runner, an unexpected error is recorded without a modal dialog that would
        // stop the test.
        window.setErrorDialogRunner([](ErrorReportDialog &) {});
        // The chooser ignores both of its arguments and returns the path the test set.
        window.conditionsFiles()->setChooser([this](bool, const QString &) { return chosen; });
        window.Form_Load();
        window.show();
    }
    HistoryPanel *history() const { return window.panel()->history(); }
    TeamOptionsRow *team() const { return window.panel()->options()->team(); }
    QString log() const { return window.findChild<QPlainTextEdit *>(u"txt_out_main"_s)->toPlainText(); }

    // Opens the list's context menu at the point and picks the action
    // with this text; false when the menu did not offer it.
    bool pick(const QPoint &point, const QString &text)
    {
        bool offered = false;
        // pick relies on the emit below returning only after the menu has gone. The timer, queued
        // first, finds the open popup, closes it and triggers the matching action, so `offered` is
        // already set when it is returned.
        QTimer::singleShot(100, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // If no popup is open when the timer fires, `offered` stays false and the caller's
            // check fails.
            if (!menu)
                return;
            menu->close();
            for (QAction *action : menu->actions()) {
                // A listed but disabled action counts as not offered.
                if (action->text() == text && action->isEnabled()) {
                    offered = true;
                    action->trigger();
                }
            }
        });
        Q_EMIT history()->list()->customContextMenuRequested(point);
        return offered;
    }
    // The centre of the first row's rectangle, used as the point on an entry.
    QPoint entryPoint() const { return history()->list()->visualRect(history()->model()->index(0, 0)).center(); }
    QPoint emptyPoint() const
    {
        const QWidget *viewport = history()->list()->viewport();
        // A point 10 pixels from the left and 5 above the bottom of the viewport, below the single
        // row these tests ever list, so the menu opens on no entry.
        return QPoint(10, viewport->height() - 5);
    }
};

QByteArray conditionsBytes(const SearchConditions &conditions)
{
    // Compact JSON compares the whole condition set byte for byte in one QCOMPARE, rather than
    // field by field.
    return QJsonDocument(conditionsToJson(conditions)).toJson(QJsonDocument::Compact);
}

} // namespace

class ConditionsFileTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<IsolatedSettings> m_settings;
    std::unique_ptr<TestDataFolder> m_data;
    // One temporary folder holds every test's condition files and is removed with the test object.
    QTemporaryDir m_files;

private Q_SLOTS:
    void initTestCase() { m_settings = std::make_unique<IsolatedSettings>(); }

    void init()
    {
        // Each test gets a fresh data folder, so history and settings written by one test never
        // reach the next.
        m_data = std::make_unique<TestDataFolder>();
    }

    // The entry's conditions go to the file as the window holds them once
    // the entry is restored; another window with no history loads them and
    // would run exactly the same download.
    void entrysConditionsSavedAndLoadedIntoAnotherWindow()
    {
        // One history line means the window lists exactly one entry, which the row count below
        // checks.
        QVERIFY(Rireki_File_OutPut(m_data->path(), industryEntry().toLine()).ok);
        const QString path = m_files.filePath(u"kissa.json"_s);
        SearchConditions saved;
        {
            Window w;
            QCOMPARE(w.history()->model()->rowCount(), 1);
            w.chosen = path;
            QVERIFY(w.pick(w.entryPoint(), u"条件を保存…"_s));
            QVERIFY(w.prompter.shown.isEmpty());
            QVERIFY(w.log().contains(u"条件を保存しました"_s));
            saved = w.window.currentConditions();
        }
        const ConditionsFileRead read = readConditionsFile(path);
        QVERIFY2(read.conditions, qPrintable(read.error));
        QCOMPARE(conditionsBytes(*read.conditions), conditionsBytes(saved));
        QCOMPARE(read.conditions->middleName, u"飲食店"_s);
        QCOMPARE(read.conditions->prefecture, u"東京都"_s);
        QStringList cities;
        for (const ConditionRow &row : read.conditions->cities)
            if (row.checked)
                cities << row.name;
        QCOMPARE(cities, (QStringList{u"港区"_s, u"新宿区"_s}));

        // A new, empty data folder means the second window starts without history, which is why
        // its menu is opened on an empty point.
        m_data = std::make_unique<TestDataFolder>();
        Window other;
        // This checks the two sets differ first; otherwise the final comparison would pass even if
        // loading did nothing.
        QVERIFY(conditionsBytes(other.window.currentConditions()) != conditionsBytes(saved));
        other.chosen = path;
        QVERIFY(other.pick(other.emptyPoint(), u"条件を読み込み…"_s));
        QVERIFY(other.prompter.shown.isEmpty());
        QCOMPARE(conditionsBytes(other.window.currentConditions()), conditionsBytes(saved));
        QVERIFY(other.log().contains(u"条件を読み込みました"_s));
    }

    // The team's options go to the file and come back from it; a window
    // without a shared store shows them disabled, and a file written before
    // they existed leaves them off.
    void teamOptionsTravelWithTheFile()
    {
        QVERIFY(Rireki_File_OutPut(m_data->path(), industryEntry().toLine()).ok);
        // A shared-store address in the data folder's settings is what enables the claim box. The
        // second window, with a fresh folder, shows it disabled.
        QVERIFY(Ini_Write(kIniSharedStoreSection, kIniSharedStoreAddressKey, u"postgresql://bob@127.0.0.1/team"_s,
                          m_data->path()));
        const QString path = m_files.filePath(u"team.json"_s);
        const QString before = m_files.filePath(u"before.json"_s);
        {
            Window w;
            QVERIFY(w.team()->claimBox()->isEnabled());
            QVERIFY(!w.team()->daysBox()->isEnabled());
            // before.json is saved before any team option is touched, so the raw check further
            // down expects no "claim" in it.
            w.chosen = before;
            QVERIFY(w.pick(w.entryPoint(), u"条件を保存…"_s));
            w.team()->claimBox()->setChecked(true);
            QVERIFY(w.team()->daysBox()->isEnabled());
            w.team()->daysBox()->setValue(14);
            w.team()->skipClaimedBox()->setChecked(true);
            w.chosen = path;
            QVERIFY(w.pick(w.entryPoint(), u"条件を保存…"_s));
        }
        const ConditionsFileRead read = readConditionsFile(path);
        QVERIFY2(read.conditions, qPrintable(read.error));
        QCOMPARE(read.conditions->claimDays, 14);
        QVERIFY(read.conditions->skipClaimed);
        QFile old(before);
        QVERIFY(old.open(QIODevice::ReadOnly));
        // A plain byte search: any key or value containing "claim" would fail it.
        QVERIFY(!old.readAll().contains("claim"));

        m_data = std::make_unique<TestDataFolder>();
        Window other;
        QVERIFY(!other.team()->claimBox()->isEnabled());
        QVERIFY(!other.team()->skipClaimedBox()->isEnabled());
        other.chosen = path;
        QVERIFY(other.pick(other.emptyPoint(), u"条件を読み込み…"_s));
        QCOMPARE(other.team()->claimDays(), 14);
        QVERIFY(other.team()->skipClaimed());
        QCOMPARE(other.window.currentConditions().claimDays, 14);
        other.chosen = before;
        QVERIFY(other.pick(other.emptyPoint(), u"条件を読み込み…"_s));
        // After loading the older file, claimDays() reads 0 while the spin box still shows 14. The
        // days are dropped through the claim switch, not by resetting the box.
        QCOMPARE(other.team()->claimDays(), 0);
        QVERIFY(!other.team()->skipClaimed());
        QCOMPARE(other.team()->daysBox()->value(), 14);
    }

    // A newer file is refused with the file and the reason; the window keeps
    // its conditions.
    void newerFileIsRefusedAndChangesNothing()
    {
        const QString path = m_files.filePath(u"newer.json"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file's version field is 2 and its conditions are empty; the test expects the program
        // to refuse it as coming from a newer version.
        file.write(R"({"version":2,"conditions":{}})");
        file.close();
        Window w;
        const QByteArray before = conditionsBytes(w.window.currentConditions());
        w.chosen = path;
        QVERIFY(w.pick(w.emptyPoint(), u"条件を読み込み…"_s));
        // Exactly one prompt must appear, and it must name the file and the reason.
        QCOMPARE(w.prompter.shown.size(), 1);
        QVERIFY(w.prompter.shown[0].text.contains(u"newer.json"_s));
        QVERIFY(w.prompter.shown[0].text.contains(u"新しい版"_s));
        // The window's conditions are byte-for-byte what they were before the refused load.
        QCOMPARE(conditionsBytes(w.window.currentConditions()), before);
    }
};

// QTEST_MAIN creates the QApplication that the widgets and popup menus need.
QTEST_MAIN(ConditionsFileTest)
#include "conditionsfile_test.moc"
