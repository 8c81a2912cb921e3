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
    // The file is damaged or not a store at all: using it again fails the
    // same way, only setting it aside helps.
    bool damaged = false;

    static StoreResult failure(const QString &path, const QString &reason)
    {
        return {false, path, reason};
    }
    static StoreResult damage(const QString &path, const QString &reason)
    {
        return {false, path, reason, true};
    }
};

} // namespace narute
