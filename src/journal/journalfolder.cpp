/*
 * Places the journal files in their folder, names them by their start time, lists them, and tells
 * whether some holder still keeps one locked.
 */
#include "journalfolder.h"

#include "io/openfile.h"

#include <QDateTime>
#include <QDir>

namespace narute {
namespace {
constexpr char kSuffix[] = ".jsonl";
}

QString journalFolderOf(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("journal"));
}

QString newJournalName(int attempt)
{
    // The timestamp reaches milliseconds; an attempt above zero appends "-n" before the suffix, so
    // attempt 2 gives the same stem followed by "-2".
    QString name = QStringLiteral("run-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    if (attempt > 0)
        name += QLatin1Char('-') + QString::number(attempt);
    return name + QLatin1StringView(kSuffix);
}

QStringList journalFiles(const QString &folder)
{
    const QDir dir(folder);
    QStringList paths;
    // Names sort as their start times do.
    for (const QString &name : dir.entryList({QStringLiteral("run-*") + QLatin1StringView(kSuffix)}, QDir::Files,
                                             QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

bool isJournalInUse(const QString &path)
{
    OpenFile file;
    // A file that cannot be opened counts as not in use. Once it is open, a lock that is refused
    // means another holder has it.
    if (!file.openForAppend(path))
        return false;
    return !file.lock(0);
}

} // namespace narute
