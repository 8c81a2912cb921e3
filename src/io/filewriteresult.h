#pragma once

#include <QString>

namespace narute {

// What came of writing a file: on failure the path (empty for a bare
// device) and the reason, for the caller to show.
struct FileWriteResult
{
    bool ok = true;
    QString path;
    QString reason;

    static FileWriteResult failure(const QString &path, const QString &reason)
    {
        return {false, path, reason};
    }
};

} // namespace narute
