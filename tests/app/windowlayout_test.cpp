// The main window's fit on a small screen, with the program's own look
// (style and font), as the program starts it.

#include "app/appearance.h"
#include "app/mainwindow.h"

#include "isolatedsettings.h"
#include "titledprompter.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

class WindowLayoutTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;
    std::unique_ptr<IsolatedSettings> m_settings;

private Q_SLOTS:
    void initTestCase()
    {
        m_settings = std::make_unique<IsolatedSettings>();
        qputenv("NARUTE_DATA_DIR", m_data.path().toLocal8Bit());
        applyAppearance(*qApp);
    }

    // A 1366 x 768 screen with a taskbar leaves about 728 pixels, and the
    // window's title bar takes its share of them: every control, 閉じる
    // included, must fit in what is left, in the error state too.
    void fitsASmallScreenAndGrowsItsLists()
    {
        constexpr int kTitleBar = 40;
        const QSize usable(1366, 728 - kTitleBar);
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
};

QTEST_MAIN(WindowLayoutTest)
#include "windowlayout_test.moc"
