#pragma once

#include <QString>

namespace narute {

// Where the CSV goes: the save dialog in the program, a script in tests.
class FileChooser
{
public:
    virtual ~FileChooser() = default;

    // The chosen path, or empty when the user cancelled.
    virtual QString askSavePath(const QString &folder, const QString &fileName) = 0;
};

} // namespace narute
