#pragma once

// A small set of reference tables, shaped like the loaded master files: the
// records, then an empty slot that ends every walk.

#include "refdata/referencedata.h"

using namespace Qt::StringLiterals;

namespace narute::testing {

inline ReferenceData fixtureData()
{
    ReferenceData d;
    d.Todo_List = {{u"01"_s, u"北海道"_s}, {u"13"_s, u"東京都"_s}, {u"99"_s, u"空県"_s}, {}};
    d.Chiki_List = {
        {u"01"_s, u"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ"_s, u"01101"_s, u"札幌市中央区"_s},
        {u"01"_s, u"ﾊｺﾀﾞﾃｼ"_s, u"01202"_s, u"函館市"_s},
        {u"13"_s, {}, u"13101"_s, u"千代田区"_s},
        {u"13"_s, {}, u"13103"_s, u"港区"_s},
        {u"13"_s, {}, u"13104"_s, u"新宿区"_s},
        {u"01"_s, u"ｵﾀﾙｼ"_s, u"01203"_s, u"小樽市"_s},
        {},
        {u"13"_s, {}, u"13105"_s, u"文京区"_s}, // after the empty slot: never listed
    };
    d.GyoDai_List = {{u"飲食店"_s}, {u"小売業"_s}, {u"空分類"_s}, {}};
    d.GyoChu_List = {
        {u"飲食店"_s, u"食堂"_s, u"76"_s},
        {u"小売業"_s, u"書店"_s, u"60"_s},
        {u"飲食店"_s, u"喫茶店"_s, u"77"_s},
        {},
    };
    d.GyoSho_List = {
        {u"飲食店"_s, u"食堂"_s, u"そば屋"_s, u"761"_s},
        {u"飲食店"_s, u"食堂"_s, u"うどん屋"_s, u"762"_s},
        {u"飲食店"_s, u"喫茶店"_s, u"純喫茶"_s, u"771"_s},
        {u"小売業"_s, u"書店"_s, u"古書店"_s, u"601"_s},
        {},
    };
    return d;
}

} // namespace narute::testing
