/*
 * Builds what the save dialog starts from: a proposed file name with unsafe characters replaced by
 * "_", the folder to open, and the folder part of a chosen path.
 */
#include "csvfilename.h"

#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

bool forbiddenInFileName(char32_t c)
{
    switch (c) {
    case U'/': case U'\\': case U':': case U'*': case U'?':
    case U'"': case U'<': case U'>': case U'|':
        return true;
    default:
        // Other_Control covers tab, CR, LF and the other control characters.
        return QChar::category(c) == QChar::Other_Control;
    }
}

// Walks whole characters, so a cut never splits a surrogate pair.
QString fileNameSafe(QStringView text, qsizetype maxCharacters)
{
    QString out;
    qsizetype count = 0;
    // The loop counts code points, not UTF-16 units, so a surrogate pair counts as one character.
    for (char32_t c : text.toUcs4()) {
        // The check runs before the increment takes effect, so with a limit of 20 the 21st
        // character breaks the loop; a 25-character value keeps 20.
        if (count++ == maxCharacters)
            break;
        if (forbiddenInFileName(c))
            out.append(u'_');
        else
            out.append(QStringView(QChar::fromUcs4(c)));
    }
    return out;
}

} // namespace

QString csvProposedFileName(QStringView searchValue, QStringView prefecture, const QDateTime &now)
{
    // The prefecture's limit is its UTF-16 length, which is never below its character count, so
    // the whole prefecture is kept.
    return u"RBX_"_s + fileNameSafe(searchValue, kCsvNameValueLength) + u'_'
        + fileNameSafe(prefecture, prefecture.size()) + u'('
        + now.toString(u"yyyyMMddHHmmss"_s) + u").csv"_s;
}

QString csvProposedFolder(const QString &remembered, const QString &desktop)
{
    const QFileInfo folder(remembered);
    // Anything that is not an existing absolute folder, a relative path for instance, falls back
    // to the desktop.
    return folder.isAbsolute() && folder.isDir() ? remembered : desktop;
}

QString csvFolderOfPath(const QString &path)
{
    // With no separator both searches give -1, so left(0) is empty. For example, "C:\a\b.csv"
    // gives "C:\a\".
    return path.left(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
}

} // namespace narute
