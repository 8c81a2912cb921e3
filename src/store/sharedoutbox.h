#pragma once

#include "sharedstore.h"
#include "io/filewriteresult.h"

#include <QString>
#include <QStringList>

namespace narute {

// What a run could not record in the team's store while the server was out
// of reach, kept in the data folder until a later run reaches it: one file
// per written file, made whole under a temporary name and then renamed, so
// a crash leaves either the whole file or none. A file names the server it
// was meant for and is sent only there.
QString sharedOutboxFolderOf(const QString &dataFolder);

FileWriteResult keepInOutbox(const QString &dataFolder, const QString &server, const SharedRecording &recording);

struct OutboxSending
{
    FileWriteResult result;
    int filesSent = 0;
    // Files that could not be read, renamed with ".damaged" and left there.
    QStringList setAside;
};

// Sends every file of the outbox meant for the store's server in one
// transaction and removes them once it is committed; until then they stay.
OutboxSending sendOutbox(const QString &dataFolder, SharedStore &store);

} // namespace narute
