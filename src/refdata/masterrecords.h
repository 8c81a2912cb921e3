#pragma once

#include <QString>

namespace narute {

// One line of each master file, field by field in file order. Every field is
// text exactly as it stands in the file; an absent value is the empty string.
// Parents are linked by the whole, untrimmed texts.

// RBX_SUB_GDD.DSD
struct GyoDaiRecord
{
    QString GyoDai_Name;
};

// RBX_SUB_GCD.DSD
struct GyoChuRecord
{
    QString GyoDai_Name;
    QString GyoChu_Name;
    QString GyoChu_ID; // category value sent when the whole middle category is searched
};

// RBX_SUB_GSD.DSD
struct GyoShoRecord
{
    QString GyoDai_Name;
    QString GyoChu_Name;
    QString GyoSho_Name;
    QString GyoSho_ID; // category value sent for this minor category
};

// RBX_SUB_TOD.DSD
struct TodoRecord
{
    QString Todo_ID;
    QString Todo_Name;
};

// RBX_SUB_CID.DSD
struct ChikiRecord
{
    QString Todo_ID;
    QString Chiki_Extra; // the name's reading in half-width katakana; the list filter matches it
    QString Chiki_Ad;    // area value sent as the query's area
    QString Shiku_Name;
};

} // namespace narute
