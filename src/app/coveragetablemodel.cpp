/*
 * Serves coverage records as a flat table. setAreas rebuilds everything inside one reset. Rows
 * keep their run index and are stably partitioned so incomplete areas come first. The category
 * column appears only when some area has a category, and the two team columns only when
 * coverageOfTeam says so. data maps each column to a Field and returns display text, a sort key,
 * alignment, and highlighting for incomplete rows. m_fields and m_captions are built side by side,
 * so header section i names field i.
 */
#include "coveragetablemodel.h"

#include "output/coveragecsv.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

const QColor kIncompleteBackground(255, 226, 222);

// Where an outcome sorts: the incomplete ones first, the worst of them on top.
int outcomeRank(CoverageOutcome outcome)
{
    switch (outcome) {
    case CoverageOutcome::OverCap: return 0;
    case CoverageOutcome::Partial: return 1;
    case CoverageOutcome::Error: return 2;
    case CoverageOutcome::Complete: return 3;
    case CoverageOutcome::None: return 4;
    case CoverageOutcome::Unknown: return 5;
    }
    // This is reached only for a value outside the listed cases, which then sorts with Unknown.
    return 5;
}

} // namespace

qint32 CoverageTableModel::countOf(const AreaCoverage &a, Field field)
{
    switch (field) {
    case Field::Announced: return a.announced;
    case Field::PagesRead: return a.pagesRead;
    case Field::PagesFailed: return a.pagesFailed;
    case Field::ListingsRead: return a.listingsRead;
    case Field::Filtered: return a.filtered;
    case Field::Duplicates: return a.duplicates;
    case Field::Saved: return a.saved;
    case Field::Excluded: return a.excluded;
    case Field::Kept: return a.kept;
    case Field::Claimed: return a.claimed;
    case Field::TeamExcluded: return a.teamExcluded;
    // Mark, City, Category, Outcome and Note are not counts and return 0.
    default: return 0;
    }
}

bool CoverageTableModel::isCount(Field field)
{
    // Relies on the enum order: Announced through Kept are contiguous, while Claimed and
    // TeamExcluded come after Note and are tested one by one.
    return (field >= Field::Announced && field <= Field::Kept) || field == Field::Claimed
        || field == Field::TeamExcluded;
}

bool coverageIncomplete(CoverageOutcome outcome)
{
    return outcome == CoverageOutcome::OverCap || outcome == CoverageOutcome::Partial
        || outcome == CoverageOutcome::Error;
}

CoverageTableModel::CoverageTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // The model starts with no rows but with the full set of non-team columns and their captions.
    setAreas({});
}

QString CoverageTableModel::incompleteMark()
{
    return u"▲"_s;
}

void CoverageTableModel::setAreas(const QList<AreaCoverage> &areas)
{
    beginResetModel();
    m_rows.clear();
    for (int i = 0; i < areas.size(); ++i)
        m_rows.append(Row{areas[i], i});
    // A stable partition keeps run order within each group. For example, A(Complete), B(Partial),
    // C(Complete), D(Error) becomes B, D, A, C.
    std::stable_partition(m_rows.begin(), m_rows.end(),
                          [](const Row &row) { return coverageIncomplete(row.area.outcome); });
    const bool withCategory = std::any_of(areas.cbegin(), areas.cend(),
                                          [](const AreaCoverage &a) { return !a.category.isEmpty(); });
    const bool team = coverageOfTeam(areas);
    // The 要確認 caption heads the mark column, which the shared coverage captions do not include.
    m_captions = QStringList{u"要確認"_s} + coverageCaptions(withCategory);
    if (team)
        m_captions += teamCoverageCaptions();
    m_fields = {Field::Mark, Field::City};
    if (withCategory)
        m_fields << Field::Category;
    m_fields << Field::Announced << Field::PagesRead << Field::PagesFailed << Field::ListingsRead << Field::Filtered
             << Field::Duplicates << Field::Saved << Field::Excluded << Field::Kept << Field::Outcome << Field::Note;
    if (team)
        m_fields << Field::Claimed << Field::TeamExcluded;
    endResetModel();
}

int CoverageTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CoverageTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant CoverageTableModel::display(const AreaCoverage &area, Field field) const
{
    switch (field) {
    case Field::Mark: return coverageIncomplete(area.outcome) ? incompleteMark() : QString();
    case Field::City: return area.city;
    case Field::Category: return area.category;
    case Field::Outcome: return coverageOutcomeText(area.outcome);
    case Field::Note: return area.note;
    // Kept is shown even when the outcome is Unknown, while the other counts go blank.
    case Field::Kept: return QString::number(area.kept);
    default:
        // A run that kept no record of the area knows only what it kept.
        if (area.outcome == CoverageOutcome::Unknown)
            return QString();
        return QString::number(countOf(area, field));
    }
}

QVariant CoverageTableModel::sortKey(int row, Field field) const
{
    const AreaCoverage &area = m_rows[row].area;
    switch (field) {
    // The rows are in the first order already: sorting by the mark brings it back.
    case Field::Mark: return row;
    case Field::City: return area.city;
    case Field::Category: return area.category;
    // For example, OverCap (0) sorts before Complete (3) in ascending order.
    case Field::Outcome: return outcomeRank(area.outcome);
    case Field::Note: return area.note;
    default:
        if (area.outcome == CoverageOutcome::Unknown && field != Field::Kept)
            return -1;
        return countOf(area, field);
    }
}

QVariant CoverageTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_fields.size())
        return {};
    const Row &row = m_rows[index.row()];
    const Field field = m_fields[index.column()];
    const bool incomplete = coverageIncomplete(row.area.outcome);
    switch (role) {
    case Qt::DisplayRole: return display(row.area, field);
    // The key uses the model's row, which is the source row the proxy asks about.
    case SortRole: return sortKey(index.row(), field);
    case Qt::TextAlignmentRole:
        if (field == Field::Mark)
            return int(Qt::AlignCenter);
        if (isCount(field))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // An empty QVariant leaves the view's normal background.
        return incomplete ? QBrush(kIncompleteBackground) : QVariant();
    case Qt::FontRole:
        // Only the mark and outcome cells of an incomplete row are bold.
        if (incomplete && (field == Field::Mark || field == Field::Outcome)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole:
        return incomplete ? u"この地域は全件を取得できていません（"_s + coverageOutcomeText(row.area.outcome) + u"）"_s
                          : QVariant();
    default: return {};
    }
}

QVariant CoverageTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the captions fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_captions[section];
    return {};
}

} // namespace narute
