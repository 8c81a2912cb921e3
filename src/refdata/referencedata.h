#pragma once

#include "refdata/masterrecords.h"

#include <QList>
#include <QString>

namespace narute {

// The five reference tables, filled once at start-up from the master files
// and read-only afterwards.
//
// A loaded table has L + 1 slots, L being its file's line count with blank
// lines included: the records fill slots 0, 1, ... in file order and every
// later slot holds empty strings, so readers walk until the first empty
// display name. A table whose loader never got as far as reading its file
// holds no slots.
class ReferenceData
{
public:
    QList<GyoDaiRecord> GyoDai_List;
    QList<GyoChuRecord> GyoChu_List;
    QList<GyoShoRecord> GyoSho_List;
    QList<TodoRecord> Todo_List;
    QList<ChikiRecord> Chiki_List;

    // Each fills its table from its file in `folder` (the executable's folder
    // in the program) and returns true when the whole file was loaded.
    // A missing or unreadable file leaves the table as it was. A line with
    // fewer fields than the table needs stops the load with false, keeping
    // the records before it and the fields the bad line does have.
    bool Set_Gyo_Get_Dai(const QString &folder); // RBX_SUB_GDD.DSD, 1 field
    bool Set_Gyo_Get_Chu(const QString &folder); // RBX_SUB_GCD.DSD, 3 fields
    bool Set_Gyo_Get_Sho(const QString &folder); // RBX_SUB_GSD.DSD, 4 fields
    bool Set_Todo_Mst(const QString &folder);    // RBX_SUB_TOD.DSD, 2 fields
    bool Set_Chiki_Mst(const QString &folder);   // RBX_SUB_CID.DSD, 4 fields
};

} // namespace narute
