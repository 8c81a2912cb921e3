#include "temporaryfile.h"

#include "openfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr int kAttempts = 10;
constexpr int kLetters = 6;
const QString kMark = u".narute-"_s;

} // namespace

QString temporarySibling(const QString &path)
{
    // 36^6 names: six letters or digits, always six.
    const quint32 number = QRandomGenerator::global()->generate() % 2176782336u;
    return path + kMark + QString::number(number, 36).rightJustified(kLetters, u'0');
}

bool createTemporarySibling(const QString &path, OpenFile &file, QString *temporary)
{
    for (int attempt = 0; attempt <= kAttempts; ++attempt) {
        *temporary = temporarySibling(path);
        if (!file.createNew(*temporary)) {
            if (file.error() != EEXIST)
                return false;
            continue;
        }
        // Until it is locked, another program's clean-up may take the new
        // file for a leftover and lock or remove it: only a file locked here
        // and still under its name is ours. The other one is left to that
        // clean-up.
        if (file.lock(0) && file.isStillAt(*temporary))
            return true;
        file.close();
    }
    return false;
}

bool isTemporarySiblingName(const QString &fileName)
{
    static const QRegularExpression pattern(u"^.+\\.narute-[0-9a-z]{6}$"_s);
    return pattern.match(fileName).hasMatch();
}

QStringList removeLeftoverTemporaries(const QString &folder)
{
    QStringList removed;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return removed;
    const QStringList names = dir.entryList({u"*"_s + kMark + u"*"_s}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        if (!isTemporarySiblingName(name))
            continue;
        const QString path = dir.filePath(name);
        OpenFile file;
        // A writer that still runs holds its lock; the name is checked again
        // under the lock, as the writer may have renamed the file meanwhile.
        if (!file.openForAppend(path) || !file.lock(0) || !file.isStillAt(path))
            continue;
        if (QFile::remove(path))
            removed << path;
    }
    return removed;
}

} // namespace narute
