#include "leftovertemporaries.h"

#include "runrecovery.h"

#include "output/temporaryfile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

void addFolderOf(QStringList &folders, const QString &file)
{
    if (!file.isEmpty())
        folders << QFileInfo(file).absolutePath();
}

} // namespace

QStringList removeLeftoverTemporaryFiles(const QString &dataFolder, const QStringList &extraFolders)
{
    QStringList folders = extraFolders;
    if (!dataFolder.isEmpty())
        folders << dataFolder << QDir(dataFolder).filePath(u"unsaved"_s);
    for (const JournalSummary &journal : dataFolder.isEmpty() ? QList<JournalSummary>() : journalsOf(dataFolder)) {
        addFolderOf(folders, journal.start.outPath);
        if (journal.unfinishedExport)
            addFolderOf(folders, journal.unfinishedExport->file);
        for (const JournalSaved &saved : journal.savedFiles)
            addFolderOf(folders, saved.file);
    }
    for (QString &folder : folders)
        folder = QDir::cleanPath(QDir(folder).absolutePath());
    folders.removeDuplicates();

    QStringList lines;
    for (const QString &folder : std::as_const(folders))
        for (const QString &removed : removeLeftoverTemporaries(folder))
            lines << u"書き込みの途中で終わった一時ファイルを削除しました: "_s + QDir::toNativeSeparators(removed);
    return lines;
}

} // namespace narute
