#include "blockscan.h"

namespace narute {

qsizetype BlockScan::find(QStringView marker, qsizetype from) const
{
    if (from < 0)
        throw text::CutError("search from a position that was not found");
    return text::find(m_text, marker, from);
}

bool BlockScan::contains(QStringView marker) const
{
    return m_text.contains(marker, Qt::CaseSensitive);
}

qsizetype BlockScan::lastEndingBefore(QStringView marker, qsizetype pos) const
{
    return text::findLastEndingAtOrBefore(m_text, marker, pos - 1);
}

QString BlockScan::between(qsizetype markerPos, QStringView marker, qsizetype end) const
{
    return text::between(m_text, markerPos, marker.size(), end);
}

QString BlockScan::slice(qsizetype start, qsizetype end) const
{
    return text::slice(m_text, start, end);
}

} // namespace narute
