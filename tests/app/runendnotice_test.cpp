// The notice at a run's end, against a stand-in notification service on the
// private session bus this test runs on (dbus-run-session): shown only while
// the user works in another window, off with the run log's switch (kept),
// and nothing fails without a service.

#include "app/downloadsession.h"
#include "app/mainwindow.h"
#include "app/runendnoticeswitch.h"
#include "harvest/downloadrun.h"
#include "support/errorreportdialog.h"

#include "isolatedsettings.h"
#include "testdatafolder.h"
#include "titledprompter.h"

#include <QAction>
#include <QDBusConnection>
#include <QTest>

#include <memory>

using namespace narute;
using namespace narute::testing;
using namespace Qt::StringLiterals;

// org.freedesktop.Notifications as a desktop offers it, keeping what it is
// asked to show.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList summaries;

public Q_SLOTS:
    uint Notify(const QString &, uint, const QString &, const QString &summary, const QString &, const QStringList &,
                const QVariantMap &, int)
    {
        summaries << summary;
        return uint(summaries.size());
    }
};

namespace {

struct Window
{
    TitledPrompter prompter;
    MainWindow window;

    Window()
    {
        window.setPrompter(&prompter);
        window.setErrorDialogRunner([](ErrorReportDialog &) {});
        window.Form_Load();
        window.show();
    }
    void endRun(const QString &result, qint32 total)
    {
        RunSummary summary;
        summary.total = total;
        summary.history.result = result;
        Q_EMIT window.session()->finished(summary);
    }
};

} // namespace

class RunEndNoticeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<IsolatedSettings> m_settings;
    TestDataFolder m_data;

private Q_SLOTS:
    void initTestCase()
    {
        m_settings = std::make_unique<IsolatedSettings>();
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    }

    void noticeOnlyWhenTheUserIsElsewhereAndSwitchedOn()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // No service yet: the run's end goes on as before.
        {
            Window w;
            w.endRun(u"正常終了"_s, 3);
            QVERIFY(w.window.panel() != nullptr);
        }

        FakeNotifications service;
        QVERIFY(bus.registerService(u"org.freedesktop.Notifications"_s));
        QVERIFY(bus.registerObject(u"/org/freedesktop/Notifications"_s, &service, QDBusConnection::ExportAllSlots));

        Window w;
        QWidget elsewhere;
        // The user is in the window: nothing to tell.
        w.window.activateWindow();
        QTRY_VERIFY(w.window.isActiveWindow());
        w.endRun(u"中断終了"_s, 5);

        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_VERIFY(!w.window.isActiveWindow());
        // Switched off, and kept so for the next start.
        w.window.runEndNotice()->action()->trigger();
        QVERIFY(!w.window.runEndNotice()->isOn());
        w.endRun(u"エラー終了"_s, 7);
        {
            Window next;
            QVERIFY(!next.window.runEndNotice()->isOn());
        }

        w.window.runEndNotice()->action()->trigger();
        QVERIFY(w.window.runEndNotice()->isOn());
        w.endRun(u"正常終了"_s, 1213);
        // The bus keeps the order: the earlier ends sent nothing.
        QTRY_COMPARE(service.summaries, QStringList{u"ダウンロードが終わりました　正常終了　1,213件"_s});
        QVERIFY(w.prompter.shown.isEmpty());
        bus.unregisterObject(u"/org/freedesktop/Notifications"_s);
        bus.unregisterService(u"org.freedesktop.Notifications"_s);
    }
};

QTEST_MAIN(RunEndNoticeTest)
#include "runendnotice_test.moc"
