#pragma once

#include <QString>
#include <QStringView>

class QWidget;

namespace narute {

// Where the switch of the notice is kept in RBX_APP.ini; "0" is off, any
// other value or none is on.
inline constexpr QStringView kIniNoticeSection = u"Notice";
inline constexpr QStringView kIniNoticeRunEndKey = u"RunEnd";

// "ダウンロードが終わりました　正常終了　1,213件".
QString runEndNoticeText(const QString &result, qint64 count);

// A run that ends while the user works elsewhere: the window asks for
// attention (taskbar) and the desktop's notification service shows the
// text. Nothing more without a session bus or a service; nothing at all
// while the window is the active one.
void noticeRunEnd(QWidget *window, const QString &text);

} // namespace narute
