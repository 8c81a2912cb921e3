/*
 * Turns the loaded reference tables into the lists the drop-downs and the municipality list show,
 * filtered by parent. Every list except majorCategoryNames goes through one walk that stops at the
 * first empty display name, which marks the end of the records in a table of L + 1 slots.
 */
#include "referencelookups.h"

namespace narute {
namespace {

// Walks `table` up to the first record whose display name is empty and keeps
// the records `take` accepts.
template <typename Record, typename Take>
QList<Record> walk(const QList<Record> &table, QString Record::*displayName, Take take)
{
    QList<Record> out;
    for (const Record &record : table) {
        // The walk breaks here rather than skipping, so a record after an empty name is never
        // reached.
        if ((record.*displayName).isEmpty())
            break;
        if (take(record))
            out.append(record);
    }
    return out;
}

} // namespace

QList<TodoRecord> prefectureList(const ReferenceData &data)
{
    return walk(data.Todo_List, &TodoRecord::Todo_Name, [](const TodoRecord &) { return true; });
}

QList<ChikiRecord> municipalitiesOf(const ReferenceData &data, const QString &todoId)
{
    return walk(data.Chiki_List, &ChikiRecord::Shiku_Name,
                [&](const ChikiRecord &r) { return r.Todo_ID == todoId; });
}

QStringList majorCategoryNames(const ReferenceData &data)
{
    QStringList names;
    // The condition i + 1 < size leaves out the last slot, which the loader never writes. With L =
    // 3 the slots are 0 to 3 and names come from 0, 1 and 2; a table with zero or one slot gives
    // no names.
    for (qsizetype i = 0; i + 1 < data.GyoDai_List.size(); ++i)
        names.append(data.GyoDai_List[i].GyoDai_Name);
    return names;
}

QList<GyoChuRecord> middleCategoriesOf(const ReferenceData &data,
                                       const std::optional<QString> &major)
{
    return walk(data.GyoChu_List, &GyoChuRecord::GyoChu_Name, [&](const GyoChuRecord &r) {
        // A nullopt major category takes every record, so the すべて entry lists all middle
        // categories in file order.
        return !major || r.GyoDai_Name == *major;
    });
}

QList<GyoShoRecord> minorCategoriesOf(const ReferenceData &data, const QString &major,
                                      const QString &middle)
{
    return walk(data.GyoSho_List, &GyoShoRecord::GyoSho_Name, [&](const GyoShoRecord &r) {
        return r.GyoDai_Name == major && r.GyoChu_Name == middle;
    });
}

} // namespace narute
