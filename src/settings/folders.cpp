#include "folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace narute {

QString dataFolderPath()
{
    const QString overridden = qEnvironmentVariable(kDataFolderVariable);
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::cleanPath(base + u"/kestrow/kestrow_store"_s);
}

QString prepareDataFolder()
{
    const QString path = dataFolderPath();
    QDir().mkpath(path);
    return path;
}

QString masterFolder()
{
    const QString program = QCoreApplication::applicationDirPath();
    // NARUTE_INSTALLED_DATA_DIR: the data folder relative to the folder the
    // programs are installed into.
    const QString installed = QDir::cleanPath(program + u'/' + QStringLiteral(NARUTE_INSTALLED_DATA_DIR));
    return QFileInfo(installed).isDir() ? installed : program;
}

QString desktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Qt names $HOME/Desktop even where no such folder exists; a save dialog
    // opened on a missing folder starts in the working folder. The program's
    // own folder is no place for the user's files either.
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

} // namespace narute
