/*
 * Decides an area's coverage outcome from what its reading ran into, and turns outcomes to and
 * from their Japanese words through one table. The same table totals a run's areas into its
 * closing summary line. The table's order fixes the order of the summary's counts.
 */
#include "areacoverage.h"

#include <array>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

struct OutcomeName
{
    CoverageOutcome outcome;
    QStringView text;
};

// Unknown has no entry, so it has no text and its areas are counted in no column of the summary.
constexpr std::array<OutcomeName, 5> kOutcomeNames{{
    {CoverageOutcome::Complete, u"完了"},
    {CoverageOutcome::Partial, u"一部のみ"},
    {CoverageOutcome::OverCap, u"上限超過"},
    {CoverageOutcome::None, u"該当なし"},
    {CoverageOutcome::Error, u"エラー"},
}};

} // namespace

CoverageOutcome coverageOutcome(const AreaReading &reading)
{
    if (reading.error)
        return CoverageOutcome::Error;
    if (reading.overCap)
        return CoverageOutcome::OverCap;
    if (reading.noData)
        return CoverageOutcome::None;
    // A list with every page read still counts as partial when its entries differ from the
    // announced count, e.g. 48 read of 50 announced.
    if (reading.cutShort || reading.entriesRead != reading.announced)
        return CoverageOutcome::Partial;
    return CoverageOutcome::Complete;
}

QString coverageOutcomeText(CoverageOutcome outcome)
{
    for (const OutcomeName &name : kOutcomeNames)
        if (name.outcome == outcome)
            return name.text.toString();
    return QString();
}

CoverageOutcome coverageOutcomeFromText(const QString &text)
{
    for (const OutcomeName &name : kOutcomeNames)
        if (name.text == text)
            return name.outcome;
    return CoverageOutcome::Unknown;
}

QString coverageSummaryLine(const QList<AreaCoverage> &areas)
{
    std::array<int, kOutcomeNames.size()> counts{};
    for (const AreaCoverage &area : areas)
        for (std::size_t i = 0; i < kOutcomeNames.size(); ++i)
            counts[i] += area.outcome == kOutcomeNames[i].outcome ? 1 : 0;
    QString line = u"取得状況: "_s;
    for (std::size_t i = 0; i < kOutcomeNames.size(); ++i) {
        // Only the first entry carries the 地域 unit; e.g. two complete areas and one failed area
        // give "取得状況: 完了 2 地域 / 一部のみ 0 / 上限超過 0 / 該当なし 0 / エラー 1".
        line += (i == 0 ? QString() : u" / "_s) + kOutcomeNames[i].text.toString() + u' '
            + QString::number(counts[i]) + (i == 0 ? u" 地域"_s : QString());
    }
    return line;
}

} // namespace narute
