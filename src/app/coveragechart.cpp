/*
 * Paints coverage bars as a custom widget. setAreas turns area records into bars and recomputes
 * the minimum height. Because legendHeight depends on the current width, resizeEvent recomputes
 * the minimum height too. paintEvent draws the legend, wrapping items onto new lines, then one row
 * per bar, scaled so the largest total fills the bar area. The parts of each bar come from a
 * shared segment table that pairs a label, colour and pattern with the CoverageBar member it
 * reads.
 */
#include "coveragechart.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr int kMargin = 8;
// This is the upper bound on the name column; longer names are elided to fit it.
constexpr int kNameWidthMax = 170;
constexpr int kTextRoom = 150; // the count and the flag after the longest bar
const QColor kFlagColour(176, 0, 0);

// Each part has a pattern of its own as well as a colour, so the parts can
// be told apart in grey too.
struct Segment
{
    QStringView label;
    QColor colour;
    Qt::BrushStyle pattern;
    // Points to the CoverageBar member this part reads, so one loop can draw all four parts.
    qint32 CoverageBar::*value;
};

const std::array<Segment, 4> &segments()
{
    // The table is built on the first call. Its order is the left-to-right order of the parts in
    // each bar and in the legend.
    static const std::array<Segment, 4> parts{{
        {u"出力件数", QColor(70, 130, 180), Qt::SolidPattern, &CoverageBar::kept},
        {u"Fax・メール条件で除外", QColor(230, 159, 0), Qt::BDiagPattern, &CoverageBar::filtered},
        {u"重複で除外", QColor(140, 140, 140), Qt::Dense4Pattern, &CoverageBar::duplicates},
        {u"保存済み・除外リストで除外", QColor(204, 121, 167), Qt::FDiagPattern, &CoverageBar::screened},
    }};
    return parts;
}

void fillSegment(QPainter &painter, const QRect &box, const Segment &segment)
{
    painter.fillRect(box, segment.colour);
    if (segment.pattern != Qt::SolidPattern)
        painter.fillRect(box, QBrush(segment.colour.darker(180), segment.pattern));
    painter.setPen(segment.colour.darker(150));
    // The box is shrunk by one pixel at the right and bottom because drawRect's one-pixel outline
    // reaches past those edges.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

QString flagText(const CoverageBar &bar)
{
    return u"▲ "_s + coverageOutcomeText(bar.incompleteOutcome);
}

} // namespace

CoverageChart::CoverageChart(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"Pic_Coverage"_s);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // The chart starts with no bars, so its minimum height covers the legend and the row for the
    // empty message.
    setAreas({});
}

void CoverageChart::setAreas(const QList<AreaCoverage> &areas)
{
    m_bars = coverageBars(areas);
    // The height grows with the number of bars, so a surrounding scroll area scrolls instead of
    // squeezing the rows.
    setMinimumHeight(sizeHint().height());
    updateGeometry();
    update();
}

void CoverageChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The legend may take one line less or more at the new width.
    setMinimumHeight(sizeHint().height());
}

int CoverageChart::rowHeight() const
{
    // The 8 pixels of padding give the bar box its 3-pixel gaps above and below.
    return fontMetrics().height() + 8;
}

QString CoverageChart::flagLegend()
{
    return u"▲ 全件を取得できていない地域"_s;
}

int CoverageChart::legendWidth() const
{
    const QFontMetrics metrics = fontMetrics();
    int width = 0;
    for (const Segment &segment : segments())
        width += metrics.height() - 2 + 6 + metrics.horizontalAdvance(segment.label.toString()) + 18;
    return width + metrics.horizontalAdvance(flagLegend());
}

int CoverageChart::legendHeight() const
{
    // One line when the legend fits across, else two.
    const int lines = legendWidth() <= width() - 2 * kMargin ? 1 : 2;
    // Each line is the font height plus 6, the same line step paintLegend uses, plus one margin
    // below the legend.
    return lines * (fontMetrics().height() + 6) + kMargin;
}

QSize CoverageChart::sizeHint() const
{
    // There is at least one row, so an empty chart still has room for its message.
    const int rows = std::max<int>(1, int(m_bars.size()));
    // The width is at least 590 (170 for names plus 420 for bars), or the one-line legend plus
    // margins when that is wider.
    return {std::max(kNameWidthMax + 420, legendWidth() + 2 * kMargin),
            kMargin + legendHeight() + rows * rowHeight() + kMargin};
}

void CoverageChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintLegend(painter);
    const int top = kMargin + legendHeight();
    if (m_bars.isEmpty()) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(kMargin, top, width() - 2 * kMargin, rowHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                         u"表示する地域がありません。"_s);
        return;
    }
    int nameWidth = 0;
    qint32 scale = 1;
    for (const CoverageBar &bar : m_bars) {
        // Widths include the flag prefix even for complete bars, so the column is wide enough when
        // any bar is marked.
        nameWidth = std::max(nameWidth, fontMetrics().horizontalAdvance(u"▲ "_s + bar.city));
        // scale starts at 1, so a run where every total is zero never divides by zero.
        scale = std::max(scale, bar.total());
    }
    nameWidth = std::min(nameWidth, kNameWidthMax);
    for (int i = 0; i < m_bars.size(); ++i) {
        const QRect row(kMargin, top + i * rowHeight(), width() - 2 * kMargin, rowHeight());
        // Rows that lie outside the widget are not painted.
        if (row.intersects(rect()))
            paintBar(painter, m_bars[i], row, nameWidth, scale);
    }
}

void CoverageChart::paintLegend(QPainter &painter) const
{
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height() + 6;
    const int swatch = metrics.height() - 2;
    int x = kMargin;
    int y = kMargin;
    for (const Segment &segment : segments()) {
        const int room = swatch + 6 + metrics.horizontalAdvance(segment.label.toString()) + 18;
        // A line wraps only when something already sits on it, so an item wider than the widget
        // starts at the margin instead of leaving an empty line.
        if (x > kMargin && x + room > width() - kMargin) {
            x = kMargin;
            y += line;
        }
        fillSegment(painter, QRect(x, y + (line - swatch) / 2, swatch, swatch), segment);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(x + swatch + 6, y, room, line), Qt::AlignLeft | Qt::AlignVCenter,
                         segment.label.toString());
        x += room;
    }
    const QString flag = flagLegend();
    // The flag legend follows the same wrap rule as the segments.
    if (x > kMargin && x + metrics.horizontalAdvance(flag) > width() - kMargin) {
        x = kMargin;
        y += line;
    }
    painter.setPen(kFlagColour);
    painter.drawText(QRect(x, y, width() - x, line), Qt::AlignLeft | Qt::AlignVCenter, flag);
}

void CoverageChart::paintBar(QPainter &painter, const CoverageBar &bar, const QRect &row, int nameWidth,
                             qint32 scale) const
{
    QFont font = painter.font();
    // The bold font is reset at the end because the painter is shared by every row.
    font.setBold(bar.incomplete());
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.setPen(bar.incomplete() ? kFlagColour : palette().color(QPalette::Text));
    const QString name = metrics.elidedText((bar.incomplete() ? u"▲ "_s : QString()) + bar.city, Qt::ElideRight,
                                            nameWidth);
    painter.drawText(QRect(row.left(), row.top(), nameWidth, row.height()), Qt::AlignRight | Qt::AlignVCenter, name);

    const int left = row.left() + nameWidth + 8;
    // The bar area leaves kTextRoom on the right for the count and the flag, but it never shrinks
    // below 20 pixels.
    const int span = std::max(20, row.right() - kTextRoom - left);
    const QRect barBox(left, row.top() + 3, span, row.height() - 6);
    // Each part ends where the running sum ends, so rounding never lets the
    // parts add up to more than the bar.
    qint64 sum = 0;
    int x = left;
    for (const Segment &segment : segments()) {
        const qint32 value = bar.*segment.value;
        if (value <= 0)
            continue;
        sum += value;
        // For example, with span 300, scale 200 and parts of 100 and 50, the first part ends at
        // left+150 and the second at left+225. The sum is 64-bit, so sum*span cannot overflow.
        const int end = left + int(sum * span / scale);
        // A part that rounds to no width is not drawn, but its value still advances the running
        // sum.
        if (end > x)
            fillSegment(painter, QRect(x, barBox.top(), end - x, barBox.height()), segment);
        x = end;
    }

    painter.setPen(bar.incomplete() ? kFlagColour : palette().color(QPalette::Text));
    QString after = QString::number(bar.kept) + u"件"_s;
    if (bar.incomplete())
        after += u"  "_s + flagText(bar);
    // The text starts 6 pixels after the last part ends, so a shorter bar keeps its count close to
    // it.
    painter.drawText(QRect(x + 6, row.top(), row.right() - x - 6, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     after);
    font.setBold(false);
    painter.setFont(font);
}

} // namespace narute
