#pragma once

#include <QString>
#include <QStringList>

namespace narute {

class OpenFile;

// A new file is written under a name of its own beside it and takes its
// name only when complete: "<name>.narute-" and six letters or digits. The
// writer holds the lock on it for as long as it exists under that name.
QString temporarySibling(const QString &path);

// Creates and locks a new temporary sibling of path in file; its name in
// temporary. False with the file's error when none could be made.
bool createTemporarySibling(const QString &path, OpenFile &file, QString *temporary);

// Whether the file name is one that temporarySibling gives.
bool isTemporarySiblingName(const QString &fileName);

// Removes what writers that ended in the middle left in folder: files with
// a temporary sibling's name that no running writer holds. Returns the paths
// removed.
QStringList removeLeftoverTemporaries(const QString &folder);

} // namespace narute
