/*
 * Finds a named master file in one folder, preferring an exact name and falling back to a
 * case-insensitive match.
 */
#include "masterfilelookup.h"

#include <QDir>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace narute {

QString findMasterFile(const QString &folder, QStringView baseName)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    const QString wanted = baseName.toString() + u".DSD"_s;
    // Hidden files count too; sorted by name, so among several case-insensitive matches the first
    // in name order wins.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (entries.contains(wanted))
        return dir.filePath(wanted);
    for (const QString &entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

} // namespace narute
