/*
 * Gathers every folder where a write that was cut off may have left a temporary file, then removes
 * those leftovers folder by folder and returns one run-log line per removal. The folders come from
 * the caller, from the data folder and its unsaved folder, and from the files that journals not in
 * use name.
 */
#include "leftovertemporaries.h"

#include "journal/journalfolder.h"
#include "journal/journalreader.h"

#include "io/temporaryfile.h"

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

QStringList removeLeftoverTemporaryFiles(const QString &dataFolder, const QStringList &extraFolders,
                                         const JournalSummary *readAlready)
{
    QStringList folders = extraFolders;
    if (!dataFolder.isEmpty())
        folders << dataFolder << QDir(dataFolder).filePath(u"unsaved"_s);
    // The folders of every file a journal names: a journal is read for its
    // marks only, not its records, as every start does this.
    const QStringList journals = dataFolder.isEmpty() ? QStringList() : journalFiles(journalFolderOf(dataFolder));
    for (auto journal = journals.crbegin(); journal != journals.crend(); ++journal) {
        // A journal that a running program holds is skipped, so only its own marks are left
        // unread.
        if (isJournalInUse(*journal))
            continue;
        // The journal the caller already read is matched by file identity, not by path text, and
        // its namedFiles are used instead of reading it again.
        const bool read = readAlready && QFileInfo(readAlready->path) == QFileInfo(*journal);
        for (const QString &file : read ? readAlready->namedFiles : journalNamedFiles(*journal))
            addFolderOf(folders, file);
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
