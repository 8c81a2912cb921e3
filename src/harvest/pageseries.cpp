#include "pageseries.h"

#include "extract/layoutaparser.h"
#include "extract/layoutbcparser.h"

namespace narute {
namespace {

constexpr QStringView kEmptyA = u"*検索結果<span>0件</span>*";
constexpr QStringView kEmptyB = u"*検索した結果 0件*";

PageContent readResultPageA(QStringView page, const QString &baseAddress)
{
    return Get_Data_Main(page, baseAddress, PageKind::Result);
}

PageContent readGroupPageA(QStringView page, const QString &baseAddress)
{
    return Get_Data_Main(page, baseAddress, PageKind::Group);
}

// Get_CompData_Sub: group pages reached from layout A, read as layout A.
constexpr PageSeries kGroupPagesA{
    true,
    {kEmptyA},
    {u"*<p class=\"number m00\">*"},
    &readGroupPageA,
    &kGroupPagesA,
    u"F01_RBX_APP_MAIN(Get_CompData_Sub)",
};

// Get_CompData_Sub2: group pages reached from layouts B and C, read as C.
constexpr PageSeries kGroupPagesC{
    true,
    {kEmptyB},
    {u"*<a href=\"javascript:void(0)\" style=\"cursor: default\">*"},
    &Get_Data_Main3,
    &kGroupPagesC,
    u"F01_RBX_APP_MAIN(Get_CompData_Sub2)",
};

constexpr std::array<QStringView, 2> kResultEmpty{kEmptyA, kEmptyB};
constexpr std::array<QStringView, 2> kResultList{u"*検索結果<span>*", u"*検索した結果*"};

// Get_CompData: every page must still show a count.
constexpr PageSeries kResultPagesA{false, kResultEmpty, kResultList, &readResultPageA, &kGroupPagesA};
constexpr PageSeries kResultPagesB{false, kResultEmpty, kResultList, &Get_Data_Main2, &kGroupPagesC};

} // namespace

const PageSeries &resultPages(NetMode netMode)
{
    // Mode C reads layout A; modes A and B read layout B.
    return netMode == NetMode::C ? kResultPagesA : kResultPagesB;
}

} // namespace narute
