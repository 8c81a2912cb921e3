#pragma once

#include <QString>
#include <QStringView>

namespace narute {

// The path of the master file `baseName` + ".DSD" inside `folder`, or an
// empty string when that folder holds no such file. Only that one folder is
// searched; an empty folder name finds nothing (it must not fall back to the
// working directory). The files come from a world whose file names ignore
// case, so "rbx_sub_tod.dsd" is found too; an exact match wins.
QString findMasterFile(const QString &folder, QStringView baseName);

} // namespace narute
