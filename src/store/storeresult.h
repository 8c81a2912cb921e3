#pragma once

#include <QString>

namespace narute {

// What came of opening, reading or writing a file of the saved-listing store
// or an exclusion list: on failure the file's path and the reason, for the
// caller to show.
struct StoreResult
{
    bool ok = true;
    QString path;
    QString reason;

    static StoreResult failure(const QString &path, const QString &reason)
    {
        return {false, path, reason};
    }
};

} // namespace narute
