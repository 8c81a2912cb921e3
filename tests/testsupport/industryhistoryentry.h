#pragma once

// A history entry as an industry run leaves it: 飲食店 in 東京都 with 喫茶店
// chosen, two wards, the columns rearranged. Tests of restoring conditions
// start from it.

#include "output/historyentry.h"

#include <QString>

namespace narute::testing {

inline HistoryEntry industryHistoryEntry(const QString &conditions)
{
    using namespace Qt::StringLiterals;
    HistoryEntry e;
    e.kind = u"業種"_s;
    e.conditions = conditions;
    e.prefecture = u"東京都"_s;
    e.startTime = u"2026/12/06 9:05:03"_s;
    e.endTime = u"2026/12/06 9:15:00"_s;
    e.count = u"120"_s;
    e.result = u"正常終了"_s;
    e.TypeID = u"0"_s;
    e.GyoDai = u"13"_s;
    e.GyoChu = u"飲食店"_s;
    e.GyoSho = u"喫茶店"_s;
    e.Todo = u"東京都"_s;
    e.Shiku = u"港区|新宿区"_s;
    e.ColTag = u"7|1|2|3|4|5|6|0|8|9|10|11"_s;
    e.ColOutPut = u"1|1|0|1|1|1|1|1|1|1|1|1"_s;
    e.ColView = u"1"_s;
    e.ColDoble = u"1"_s;
    e.ColFax = u"0"_s;
    e.ColMail = u"1"_s;
    e.ChkData = u"2"_s;
    e.ChkGyo = u"0"_s;
    return e;
}

} // namespace narute::testing
