#pragma once

#include "refdata/referencedata.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace narute {

// The first entry of the major-category drop-down, which lists the middle
// categories of every major category.
inline constexpr QStringView kAllMajorCategories = u"すべて";

// Every walk below goes from slot 0 upwards and stops for good at the first
// slot whose display name is empty, even when records of other parents
// follow; parents match by exact, case-sensitive whole texts.

// The prefectures in file order, up to the first empty Todo_Name.
QList<TodoRecord> prefectureList(const ReferenceData &data);

// The municipalities whose Todo_ID is `todoId`, up to the first empty
// Shiku_Name of the whole table.
QList<ChikiRecord> municipalitiesOf(const ReferenceData &data, const QString &todoId);

// The major-category names after "すべて": slots 0 to L - 1 of GyoDai_List,
// every slot but the last. A blank line of the file therefore shows as an
// empty name here, as the drop-down has always shown it.
QStringList majorCategoryNames(const ReferenceData &data);

// The middle categories of `major`, or of every major category for nullopt
// (the "すべて" entry), up to the first empty GyoChu_Name.
QList<GyoChuRecord> middleCategoriesOf(const ReferenceData &data,
                                       const std::optional<QString> &major);

// The minor categories of the middle category (`major`, `middle`), up to
// the first empty GyoSho_Name.
QList<GyoShoRecord> minorCategoriesOf(const ReferenceData &data, const QString &major,
                                      const QString &middle);

} // namespace narute
