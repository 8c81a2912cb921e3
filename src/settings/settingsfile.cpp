/*
 * Reads and writes single values of the RBX_APP.ini file in a given folder, parsing the whole file
 * with IniFile on every call. Ini_Read falls back to the caller's default and trims the result to
 * a buffer-style size. Ini_Write refuses input that would break the line structure, changes one
 * key in the parsed file, and writes the whole file back through QSaveFile. The two failure texts
 * name the file for message boxes.
 */
#include "settingsfile.h"

#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

QString iniPath(const QString &folder)
{
    return QDir(folder).filePath(kIniFileName.toString());
}

bool hasLineBreak(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Names and values that would split a line or be read back as something
// else are refused instead of written.
bool writable(QStringView section, QStringView key, QStringView value)
{
    return !key.trimmed().isEmpty() && !hasLineBreak(section) && !hasLineBreak(key)
        && !hasLineBreak(value) && !section.contains(u']') && !key.contains(u'=');
}

} // namespace

QString iniWriteFailureText()
{
    return kIniFileName.toString() + u" ファイルへの書き込みに失敗しました。"_s;
}

QString iniReadFailureText()
{
    return kIniFileName.toString() + u" ファイルの読み込みに失敗しました。"_s;
}

QString Ini_Read(QStringView section, QStringView key, const QString &folder,
                 const QString &defaultValue, int size, bool *ok)
{
    if (ok)
        *ok = true;
    // A size of 0 or below uses kIniDefaultSize, and the result is cut to capacity - 1 characters:
    // size 5 keeps at most 4, and size 1 always gives an empty string.
    const qsizetype capacity = size > 0 ? size : kIniDefaultSize;

    QString result = defaultValue;
    QFile file(iniPath(folder));
    // A missing file is not a failure: *ok stays true and the default comes back. Only an existing
    // file that will not open clears *ok.
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly)) {
            if (const auto value = IniFile::parse(file.readAll()).value(section, key))
                result = *value;
        } else if (ok) {
            *ok = false;
        }
    }
    // The buffer holds the value and its terminating NUL.
    return result.left(capacity - 1);
}

bool Ini_Write(QStringView section, QStringView key, QStringView value, const QString &folder)
{
    if (!writable(section, key, value))
        return false;

    const QString path = iniPath(folder);
    IniFile ini;
    QFile existing(path);
    // The existing content is parsed first, so setValue changes only the one key and every other
    // section and key is written back unchanged.
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        ini = IniFile::parse(existing.readAll());
        existing.close();
    }
    ini.setValue(section, key, value);

    // QSaveFile writes to a temporary file that commit() swaps in. A short write is cancelled, so
    // the old file stays whole.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = ini.toBytes();
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace narute
