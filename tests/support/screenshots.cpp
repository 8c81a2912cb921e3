// Writes PNGs of the support windows, filled as a user would see them, so a
// person can look at them: support_screenshots <folder>. Run under a real
// display or Xvfb (xvfb-run -a -s "-screen 0 1280x900x24").

#include "scriptedprompter.h"
#include "settings/netinfodialog.h"
#include "support/errorreportdialog.h"
#include "support/helpwindow.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTextStream>
#include <QTimer>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// Runs a nested event loop for the given time so that layout, painting and queued events such as a
// finished network reply are handled before a grab.
void settle(int milliseconds = 300)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows and raises the widget first because grab() renders its current state; prints one line per
// file and returns whether the PNG was written.
bool save(QWidget &widget, const QDir &folder, const QString &name)
{
    widget.show();
    widget.raise();
    widget.activateWindow();
    settle();
    const QString path = folder.filePath(name);
    const bool ok = widget.grab().save(path);
    QTextStream(stdout) << (ok ? u"wrote "_s : u"FAILED "_s) << path << Qt::endl;
    return ok;
}

// Fixed sample values; Err_Proc_Sub and Err_URL are left empty so those fields show blank.
ErrorReport sampleReport()
{
    ErrorReport r;
    r.Err_Description = u"インデックスが有効範囲にありません。"_s;
    r.Err_Proc = u"F01_RBX_APP_MAIN(Lsv_Rireki_ItemClick)"_s;
    r.Err_Proc_Sub = QString();
    r.Err_Date = u"2026/12/06 09:05:03"_s;
    r.Err_URL = QString();
    r.Down_Data = u"業種\r\n中華料理|ラーメン|餃子|\r\n東京都\r\n千代田区|中央区|港区|新宿区|\r\n"
                  "0|1|2|3|4|5|6|7|8|9|10|11\r\n1|1|1|1|1|1|1|1|1|1|1|1\r\n項目名を出力する"_s;
    r.DownCnt_Nomal = u"2"_s;
    r.DownCnt_High = u"0"_s;
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Exit status 2 means bad usage or a folder that cannot be made, and 1 means at least one
    // picture failed.
    if (argc < 2) {
        QTextStream(stderr) << "usage: support_screenshots <folder>" << Qt::endl;
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path()))
        return 2;
    testing::ScriptedPrompter prompter;
    // Combined with &=, so one failure sets exit status 1 while every remaining picture is still
    // tried.
    bool ok = true;

    {
        NetInfoDialog dialog(NetworkSettings{NetMode::A, true, u"proxy.example.co.jp:8080"_s}, prompter);
        dialog.show();
        settle();
        // Focus is set after the dialog is shown, so the picture shows Txt_Pro focused.
        dialog.findChild<QWidget *>(u"Txt_Pro"_s)->setFocus(Qt::TabFocusReason);
        ok &= save(dialog, folder, u"netinfo.png"_s);
    }
    {
        ErrorReportDialog dialog(prompter);
        dialog.setReport(sampleReport());
        ok &= save(dialog, folder, u"errorreport.png"_s);

        // The same dialog after a post that found nobody listening.
        QTcpServer gone;
        gone.listen(QHostAddress::LocalHost);
        dialog.sender().setAddress(QUrl(u"http://127.0.0.1:%1/report"_s.arg(gone.serverPort())));
        gone.close();
        dialog.findChild<QPushButton *>(u"Cmd_OK"_s)->click();
        // The longer wait lets the failed post finish and the dialog show its result.
        settle(1500);
        ok &= save(dialog, folder, u"errorreport_failed.png"_s);
    }
    // Pairs of help page number and file name; each window is built and destroyed within its own
    // iteration.
    for (const auto &[page, name] : {std::pair{0, u"help_greeting.png"_s}, std::pair{3, u"help_step2.png"_s},
                                     std::pair{9, u"help_connection.png"_s}, std::pair{11, u"help_version.png"_s}}) {
        HelpWindow window(prompter, page);
        ok &= save(window, folder, name);
    }
    return ok ? 0 : 1;
}
