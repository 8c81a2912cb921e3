#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace narute {

// Characters of the search value that reach the proposed file name.
inline constexpr int kCsvNameValueLength = 20;

// "RBX_" + the first 20 characters of the search value + "_" + prefecture
// + "(" + yyyyMMddHHmmss + ").csv". Characters that cannot stand in a file
// name (/ \ : * ? " < > | and control characters) become "_".
QString csvProposedFileName(QStringView searchValue, QStringView prefecture, const QDateTime &now);

// The folder the save dialog opens on: the remembered one, or the desktop
// when nothing is remembered or the remembered folder is no longer there (a
// dialog opened on a missing folder would start in the working folder).
QString csvProposedFolder(const QString &remembered, const QString &desktop);

// The folder part of a chosen path, up to and including its last separator,
// "/" or a backslash (the dialog of a Windows desktop returns native paths);
// empty when the path has none.
QString csvFolderOfPath(const QString &path);

} // namespace narute
