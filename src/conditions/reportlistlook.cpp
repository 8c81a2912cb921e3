/*
 * Applies the shared report-list look to any QTreeView and converts twip column widths to pixels.
 * The focus shading works through an event filter object parented to the view, which recolours the
 * palette's Base role on focus in and focus out.
 */
#include "reportlistlook.h"

#include <QEvent>
#include <QHeaderView>
#include <QObject>
#include <QPalette>
#include <QTreeView>

namespace narute {
namespace {

constexpr int kTwipsPerPixel = 15;
const QColor kFocusBackground(255, 255, 192);
const QColor kPlainBackground(255, 255, 255);

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Base, colour);
    widget->setPalette(p);
}

// Turns the list's background light yellow while it has the focus.
class FocusShade : public QObject
{
public:
    explicit FocusShade(QTreeView *view)
        : QObject(view)
    {
    }

    // Returns false so the view still handles its focus events; the cast holds because the filter
    // is installed only on the view it shades.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            setBackground(static_cast<QWidget *>(watched), kFocusBackground);
        else if (event->type() == QEvent::FocusOut)
            setBackground(static_cast<QWidget *>(watched), kPlainBackground);
        return false;
    }
};

} // namespace

void setUpReportListLook(QTreeView *view, bool headerClickable)
{
    view->setRootIsDecorated(false);
    view->setIndentation(0);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QHeaderView *header = view->header();
    header->setSectionsMovable(false);
    header->setSectionsClickable(headerClickable);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    // No arrow in the header: the narrow columns have no room for it.
    header->setSortIndicatorShown(false);
    setBackground(view, kPlainBackground);
    // The filter is the view's child, so it is destroyed with the view.
    view->installEventFilter(new FocusShade(view));
}

int reportColumnPixels(int twips)
{
    // Integer division by 15 drops the remainder: 100 twips give 6 pixels.
    return twips / kTwipsPerPixel;
}

} // namespace narute
