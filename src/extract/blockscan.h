#pragma once

#include "textmarkers.h"

#include <QString>
#include <QStringView>

namespace narute {

// Marker search over one entry block, with the strictness of the scan: a
// search that starts from a position that was not found has nowhere to start
// and is a cut error, which the parser traps like any other broken block.
class BlockScan
{
public:
    explicit BlockScan(QStringView text) : m_text(text) {}

    QStringView text() const { return m_text; }

    // First occurrence (ASCII case folded) at or after from; kNotFound if none.
    qsizetype find(QStringView marker, qsizetype from) const;
    // Case-sensitive test anywhere in the block.
    bool contains(QStringView marker) const;
    // Start of the last occurrence that ends before pos.
    qsizetype lastEndingBefore(QStringView marker, qsizetype pos) const;
    // The text after the marker found at markerPos, up to just before end.
    QString between(qsizetype markerPos, QStringView marker, qsizetype end) const;
    // The text from start up to just before end.
    QString slice(qsizetype start, qsizetype end) const;

    static bool found(qsizetype pos) { return pos != text::kNotFound; }

private:
    QStringView m_text;
};

} // namespace narute
