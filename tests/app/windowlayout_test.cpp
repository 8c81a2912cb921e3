// The main window's fit on a small screen, with the program's own look
// (style and font), as the program starts it.

#include "app/appearance.h"
#include "app/mainwindow.h"

#include "isolatedsettings.h"
#include "testdatafolder.h"
#include "titledprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

namespace {

// The window as the program shows it on a small screen.
struct Window
{
    TitledPrompter prompter;
    MainWindow window;

    Window()
    {
        window.setPrompter(&prompter);
        window.Form_Load();
        window.resize(1366, 688);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
    }

    QWidget *find(const QString &name) const
    {
        auto *w = window.findChild<QWidget *>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }
};

} // namespace

class WindowLayoutTest : public QObject
{
    Q_OBJECT

    TestDataFolder m_data;
    std::unique_ptr<IsolatedSettings> m_settings;

private Q_SLOTS:
    void initTestCase()
    {
        m_settings = std::make_unique<IsolatedSettings>();
        applyAppearance(*qApp);
    }

    // A 1366 x 768 screen with a taskbar leaves about 728 pixels, and the
    // window's title bar and borders take their share of them: every
    // control, 閉じる included, must fit in what is left, in the error state
    // too.
    void fitsASmallScreenAndGrowsItsLists()
    {
        constexpr int kTitleBar = 40;
        constexpr int kBorders = 16;
        const QSize usable(1366 - kBorders, 728 - kTitleBar);
        TitledPrompter prompter;
        MainWindow window;
        window.setPrompter(&prompter);
        window.Form_Load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize normal = window.minimumSizeHint();
        window.enterErrorState();
        const QSize error = window.minimumSizeHint();
        for (const QSize &minimum : {normal, error}) {
            QVERIFY2(minimum.width() <= usable.width() && minimum.height() <= usable.height(),
                     qPrintable(u"minimum %1 x %2"_s.arg(minimum.width()).arg(minimum.height())));
        }

        // The condition lists come first; the history and the run log take
        // what a larger window offers.
        auto *history = window.findChild<QTreeView *>(u"Lsv_Rireki"_s);
        auto *log = window.findChild<QPlainTextEdit *>(u"txt_out_main"_s);
        window.resize(usable);
        QTRY_COMPARE(window.size(), usable);
        const int historySmall = history->height();
        const int logSmall = log->height();
        QVERIFY(window.findChild<QTreeWidget *>(u"Lsv_Cho"_s)->height() > 2 * historySmall);
        window.resize(1366, 1000);
        QTRY_COMPARE(window.height(), 1000);
        QVERIFY(history->height() > historySmall + 60);
        QVERIFY(log->height() > logSmall + 20);
    }

    // Another search mode shows other controls in the same place: nothing
    // else in the window moves or changes its size.
    void searchModeLeavesTheRestInPlace()
    {
        Window w;
        QWidget *download = w.find(u"Cmd_DownLoad"_s);
        QWidget *log = w.find(u"txt_out_main"_s);
        const auto placed = [&] {
            return QList<QRect>{QRect(download->mapTo(&w.window, QPoint()), download->size()),
                                QRect(log->mapTo(&w.window, QPoint()), log->size())};
        };
        const QList<QRect> industry = placed();
        for (const QString &mode : {u"Opt_Sel_1"_s, u"Opt_Sel_2"_s, u"Opt_Sel_0"_s}) {
            static_cast<QAbstractButton *>(w.find(mode))->click();
            QTest::qWait(50);
            QCOMPARE(placed(), industry);
        }
    }

    // A button reached with Tab shows a frame in the highlight colour all
    // round, clear beside the button's own border.
    void focusedButtonShowsItsFrame()
    {
        Window w;
        auto *reset = static_cast<QPushButton *>(w.find(u"cmd_Reset"_s));
        auto *download = w.find(u"Cmd_DownLoad"_s);
        download->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(download->hasFocus());
        const QImage plain = reset->grab().toImage();
        QTest::keyClick(download, Qt::Key_Tab);
        QTRY_VERIFY(reset->hasFocus());
        const QImage focused = reset->grab().toImage();
        const QColor highlight = reset->palette().color(QPalette::Active, QPalette::Highlight);
        const auto highlighted = [&](const QImage &image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green())
                            + std::abs(c.blue() - highlight.blue())
                        < 60)
                        ++count;
                }
            }
            return count;
        };
        const int perimeter = 2 * (reset->width() + reset->height());
        const int added = highlighted(focused) - highlighted(plain);
        QVERIFY2(added >= perimeter, qPrintable(u"%1 pixels for a perimeter of %2"_s.arg(added).arg(perimeter)));
    }

    // Another prefecture's municipalities start at the top of the list.
    void municipalityListStartsAtTheTop()
    {
        Window w;
        auto *todo = static_cast<QTreeWidget *>(w.find(u"Lsv_Todo"_s));
        auto *cho = static_cast<QTreeWidget *>(w.find(u"Lsv_Cho"_s));
        QScrollBar *bar = cho->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        todo->setCurrentItem(todo->topLevelItem(12)); // 東京都, as a click does
        QTest::qWait(50);
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
    }

    // Tab walks the conditions in the order they are numbered and read:
    // the search mode, its controls, the area, the options, and then
    // ダウンロード開始, before the columns and the history below.
    void tabFollowsTheConditionsToDownload()
    {
        Window w;
        w.find(u"Opt_Sel_0"_s)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w.find(u"Opt_Sel_0"_s)->hasFocus());
        // The search mode buttons, the industry controls, the area panel,
        // the options panel, the button.
        const QList<QList<QWidget *>> sections = {
            {w.find(u"Opt_Sel_0"_s), w.find(u"Opt_Sel_1"_s), w.find(u"Opt_Sel_2"_s)},
            {w.find(u"Pic_Step1_1"_s)},
            {w.find(u"Lsv_Todo"_s)->parentWidget()},
            {w.find(u"Opt_Chk_0"_s)->parentWidget()},
            {w.find(u"Cmd_DownLoad"_s)}};
        QList<QWidget *> visited;
        for (int press = 0; press < 60 && !w.find(u"Cmd_DownLoad"_s)->hasFocus(); ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        QVERIFY(w.find(u"Cmd_DownLoad"_s)->hasFocus());
        // Each section is entered after the one before it and never left
        // for an earlier one.
        int section = 0;
        for (QWidget *focused : visited) {
            int at = section;
            for (int s = 0; s < sections.size(); ++s) {
                for (QWidget *root : sections[s]) {
                    if (focused == root || root->isAncestorOf(focused))
                        at = s;
                }
            }
            QVERIFY2(at >= section, qPrintable(focused->objectName()));
            section = at;
        }
        for (const QString &later : {u"Cmd_Col_0"_s, u"Chk_Col_0"_s, u"Lsv_Rireki"_s})
            QVERIFY2(!visited.contains(w.window.findChild<QWidget *>(later)), qPrintable(later));
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "windowlayout_test.moc"
