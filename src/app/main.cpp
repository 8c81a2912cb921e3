#include "appearance.h"
#include "mainwindow.h"
#include "singleinstance.h"

#include "settings/folders.h"
#include "support/messageboxprompter.h"
#include "support/programinfo.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("narute"));
    QApplication::setDesktopFileName(QStringLiteral("narute"));
    narute::applyAppearance(app);

    narute::MessageBoxPrompter prompter;
    narute::SingleInstance instance(narute::dataFolderPath());
    if (instance.Check_PrevInstance(prompter))
        return 0;

    // The window decides when the program ends: only 閉じる does it.
    QApplication::setQuitOnLastWindowClosed(false);
    narute::MainWindow window;
    QObject::connect(&window, &narute::MainWindow::quitRequested, &app, &QCoreApplication::quit);
    window.Form_Load();
    window.fitToScreen();
    window.show();
    // The question over runs left in the middle comes with the window in view.
    QTimer::singleShot(0, &window, &narute::MainWindow::offerRecovery);
    return QApplication::exec();
}
