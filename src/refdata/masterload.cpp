/*
 * Lists the five master loaders, each a ReferenceData member paired with its tag and user message,
 * and runs them in table order.
 */
#include "masterload.h"

namespace narute {

const std::array<MasterLoader, 5> &masterLoaders()
{
    static constexpr std::array<MasterLoader, 5> loaders{{
        {&ReferenceData::Set_Gyo_Get_Dai, u"Set_Gyo_Get_Dai", u"業種データが取得できませんでした。"},
        {&ReferenceData::Set_Gyo_Get_Chu, u"Set_Gyo_Get_Chu", u"業種データが取得できませんでした。"},
        {&ReferenceData::Set_Gyo_Get_Sho, u"Set_Gyo_Get_Sho", u"業種データが取得できませんでした。"},
        {&ReferenceData::Set_Todo_Mst, u"Set_Todo_Mst", u"都道府県データが取得できませんでした。"},
        {&ReferenceData::Set_Chiki_Mst, u"Set_Chiki_Mst", u"地域データが取得できませんでした。"},
    }};
    return loaders;
}

QList<MasterLoadFailure> loadMasterFiles(ReferenceData &data, const QString &folder)
{
    QList<MasterLoadFailure> failures;
    for (const MasterLoader &loader : masterLoaders()) {
        // Every loader runs even after another fails; each failure records its message and then
        // its tag.
        if (!(data.*loader.load)(folder))
            failures.append({loader.description.toString(), loader.name.toString()});
    }
    return failures;
}

} // namespace narute
