#pragma once

#include <QString>
#include <QStringList>

namespace narute {

// The journals live in a folder of their own in the data folder, one file
// per run, named by the moment the run started.
QString journalFolderOf(const QString &dataFolder);

// "run-yyyyMMdd-HHmmsszzz.jsonl" for now; attempt n > 0 adds "-n".
QString newJournalName(int attempt);

// The journal files of the folder, oldest first.
QStringList journalFiles(const QString &folder);

// True while the run that writes the journal holds it (in this program or
// another one).
bool isJournalInUse(const QString &path);

} // namespace narute
