#pragma once

#include "refdata/referencedata.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>

namespace narute {

// Tag of the error reports for master files that failed to load; their URL
// argument is empty.
inline constexpr QStringView kMasterLoadTag = u"F01_RBX_APP_MAIN(Form_Load)";

// One loader with the texts of its failure report.
struct MasterLoader
{
    bool (ReferenceData::*load)(const QString &folder);
    QStringView name;        // the loader's name, also the report's checkpoint
    QStringView description; // the report's text when the loader fails
};

// The five loaders in their fixed loading order: major, middle and minor
// categories, prefectures, municipalities.
const std::array<MasterLoader, 5> &masterLoaders();

// A loader that returned false, with the texts to report it with.
struct MasterLoadFailure
{
    QString description;
    QString checkpoint;

    bool operator==(const MasterLoadFailure &) const = default;
};

// Runs every loader in order on the files in `folder`, each one whatever
// became of the one before, and returns the failures in that order.
QList<MasterLoadFailure> loadMasterFiles(ReferenceData &data, const QString &folder);

} // namespace narute
