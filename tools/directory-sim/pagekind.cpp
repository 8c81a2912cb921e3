/*
 * Maps each page kind to a fixed text name and to the status text logged for a page without data.
 * One table of kind and name rows serves both lookup directions and the usage list, so a kind
 * added to it can at once be named on the command line and appears in the help text. Count and
 * CountAlt are grouped together as the count kinds.
 */
#include "directory-sim/pagekind.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

struct KindRow
{
    PageKind kind;
    const char16_t *name;
};

// Every enumerator has exactly one row, and the row order is the order in which pageKindNames
// lists the names.
constexpr KindRow kRows[] = {
    {PageKind::Count, u"count"},
    {PageKind::CountAlt, u"count-alt"},
    {PageKind::TooMany, u"too-many"},
    {PageKind::TooManyIndustry, u"too-many-industry"},
    {PageKind::TooManyBreakdown, u"too-many-breakdown"},
    {PageKind::TooManyCandidates, u"too-many-candidates"},
    {PageKind::None, u"none"},
    {PageKind::NoneIndustry, u"none-industry"},
    {PageKind::Reenter, u"reenter"},
    {PageKind::Over5000, u"over5000"},
    {PageKind::Busy, u"busy"},
    {PageKind::BusyHtml, u"busy-html"},
};

} // namespace

QString pageKindName(PageKind kind)
{
    for (const KindRow &row : kRows) {
        if (row.kind == kind)
            return QString::fromUtf16(row.name);
    }
    // Reached only for a value outside the enumerators, since each enumerator has a row in kRows.
    return QString();
}

std::optional<PageKind> pageKindFromName(QStringView name)
{
    for (const KindRow &row : kRows) {
        // The match is exact and case-sensitive, so "Busy" finds nothing while "busy" finds
        // PageKind::Busy.
        if (name == QStringView(row.name))
            return row.kind;
    }
    return std::nullopt;
}

QString pageKindNames()
{
    QStringList names;
    for (const KindRow &row : kRows)
        names.append(QString::fromUtf16(row.name));
    return names.join(u", "_s);
}

bool isCountKind(PageKind kind)
{
    return kind == PageKind::Count || kind == PageKind::CountAlt;
}

QString pageKindStatus(PageKind kind)
{
    switch (kind) {
    case PageKind::Count:
    case PageKind::CountAlt:
    case PageKind::TooManyBreakdown:
        // TooManyBreakdown logs no status here, in the same way as the two count kinds.
        return QString();
    case PageKind::TooMany:
        return u"検索結果1,000件以上、データを取得できませんでした。"_s;
    case PageKind::TooManyIndustry:
        return u"【複数業種】候補ありますので、データを取得できませんでした。"_s;
    case PageKind::TooManyCandidates:
        return u"検索結果1,000件以上、複数候補がありましたので、データを取得できませんでした。"_s;
    case PageKind::None:
    case PageKind::NoneIndustry:
    case PageKind::Reenter:
        return u"該当結果なし"_s;
    case PageKind::Over5000:
        return u"検索結果5,000件以上なので、、データを取得できませんでした。"_s;
    case PageKind::Busy:
        return u"通信エラー（iタウンページ混雑）、データを取得できませんでした。"_s;
    case PageKind::BusyHtml:
        return u"エラー、データを取得できませんでした。"_s;
    }
    return QString();
}

} // namespace narute::sim
