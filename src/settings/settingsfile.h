#pragma once

#include <QString>
#include <QStringView>

// The settings file RBX_APP.ini in the data folder. It holds the folder of
// the last CSV export (section "Path", key "OutPath").
namespace narute {

inline constexpr QStringView kIniFileName = u"RBX_APP.ini";
inline constexpr QStringView kIniPathSection = u"Path";
inline constexpr QStringView kIniOutPathKey = u"OutPath";
// The format of the last export (cp932, utf8, xlsx); written only once a
// format other than the default was chosen.
inline constexpr QStringView kIniOutputSection = u"Output";
inline constexpr QStringView kIniFormatKey = u"Format";

// Size used when a caller passes 0.
inline constexpr int kIniDefaultSize = 1024;

// "RBX_APP.ini ファイルへの書き込みに失敗しました。", for the caller to show
// in a critical box when Ini_Write returns false.
QString iniWriteFailureText();

// "RBX_APP.ini ファイルの読み込みに失敗しました。", for the caller to show
// when Ini_Read reports a failure.
QString iniReadFailureText();

// The value of key in section of folder/RBX_APP.ini, or defaultValue when
// the file, the section or the key is missing. The result is cut to size - 1
// characters (size 0 means 1024). *ok is false only when the file exists
// but cannot be read; the default is returned then.
QString Ini_Read(QStringView section, QStringView key, const QString &folder,
                 const QString &defaultValue, int size = 0, bool *ok = nullptr);

// Stores the value, creating the file, the section and the key as needed and
// keeping every other line. The file is replaced in one step, so a failed
// write leaves the old file whole. False when the file cannot be read or
// written, or when a name or the value would break the file's line
// structure (line breaks, "]" in the section, "=" in the key, empty key).
bool Ini_Write(QStringView section, QStringView key, QStringView value, const QString &folder);

} // namespace narute
