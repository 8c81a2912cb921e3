#pragma once

#include "output/exportformat.h"

#include <QString>

namespace narute {

// Where the CSV goes: the save dialog in the program, a script in tests.
class FileChooser
{
public:
    virtual ~FileChooser() = default;

    // The chosen path, or empty when the user cancelled; format goes in as
    // the proposed one and comes out as the chosen one.
    virtual QString askSavePath(const QString &folder, const QString &fileName, ExportFormat &format) = 0;
};

} // namespace narute
