#pragma once

#include <QString>
#include <QStringList>

namespace narute {

struct JournalSummary;

// Removes the temporary files that writes ended in the middle (a program
// killed just before a new file took its name) left behind: in the data
// folder, its unsaved folder, the folders of the files the journals name,
// and the extra folders. Only names our own writers give, and only files no
// running writer holds. Returns one run-log line per file removed. A journal
// read already (readAlready) is not read again for the files it names.
QStringList removeLeftoverTemporaryFiles(const QString &dataFolder, const QStringList &extraFolders = {},
                                         const JournalSummary *readAlready = nullptr);

} // namespace narute
