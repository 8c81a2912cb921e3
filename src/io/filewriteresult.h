#pragma once

#include <QString>

namespace narute {

// What came of writing a file, or of opening, reading or writing a file of
// the saved-listing store or an exclusion list: on failure the path (empty
// for a bare device) and the reason, for the caller to show.
struct FileWriteResult
{
    bool ok = true;
    QString path;
    QString reason;
    // The file is damaged or not a store at all: using it again fails the
    // same way, only setting it aside helps.
    bool damaged = false;

    static FileWriteResult failure(const QString &path, const QString &reason)
    {
        return {false, path, reason};
    }
    static FileWriteResult damage(const QString &path, const QString &reason)
    {
        return {false, path, reason, true};
    }
};

} // namespace narute
