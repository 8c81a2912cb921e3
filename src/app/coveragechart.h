#pragma once

#include "coveragebars.h"

#include <QWidget>

namespace narute {

// Listings per municipality as horizontal bars, one row each, split into
// kept, filtered, duplicates and screened, with a legend on top; a
// municipality not read whole is marked and its outcome written beside its
// bar. As tall as its rows: put it in a scroll area.
class CoverageChart : public QWidget
{
    Q_OBJECT

public:
    explicit CoverageChart(QWidget *parent = nullptr);

    void setAreas(const QList<AreaCoverage> &areas);
    const QList<CoverageBar> &bars() const { return m_bars; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int rowHeight() const;
    static QString flagLegend();
    int legendWidth() const;
    int legendHeight() const;
    void paintLegend(QPainter &painter) const;
    void paintBar(QPainter &painter, const CoverageBar &bar, const QRect &row, int nameWidth, qint32 scale) const;

    QList<CoverageBar> m_bars;
};

} // namespace narute
