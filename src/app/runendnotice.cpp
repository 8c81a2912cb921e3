#include "runendnotice.h"

#include "support/programinfo.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QLocale>
#include <QVariantMap>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace narute {

QString runEndNoticeText(const QString &result, qint64 count)
{
    // Digits grouped by three whatever the user's locale.
    const QString number = QLocale(QLocale::Japanese, QLocale::Japan).toString(count);
    return u"ダウンロードが終わりました　"_s + result + u"　"_s + number + u"件"_s;
}

void noticeRunEnd(QWidget *window, const QString &text)
{
    if (window->isActiveWindow())
        return;
    QApplication::alert(window);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage notify = QDBusMessage::createMethodCall(u"org.freedesktop.Notifications"_s,
                                                         u"/org/freedesktop/Notifications"_s,
                                                         u"org.freedesktop.Notifications"_s, u"Notify"_s);
    // app name, replaces id, icon, summary, body, actions, hints, timeout
    // (-1: the service's own).
    notify << productTitle() << uint(0) << u"narute"_s << text << QString() << QStringList() << QVariantMap()
           << int(-1);
    // No reply is awaited: a missing service must not hold the window.
    bus.send(notify);
}

} // namespace narute
