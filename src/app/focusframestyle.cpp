/*
 * Draws push buttons through the wrapped base style, then paints a thicker rounded frame over any
 * button that has keyboard focus, leaving every other control to the base style.
 */
#include "focusframestyle.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace narute {

FocusFrameStyle::FocusFrameStyle(QStyle *base)
    : QProxyStyle(base)
{
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    // The base drawing comes first so the frame lies on top of the button's face.
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton)
        return;
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    // As the base style: shown once the keyboard moved the focus, never on
    // flat buttons such as links.
    if (!button || (button->features & QStyleOptionButton::Flat) || !(option->state & State_HasFocus)
        || !(option->state & State_KeyboardFocusChange))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // The colour comes from the Active group whatever the window's state, so the frame keeps one
    // tint.
    QPen pen(option->palette.color(QPalette::Active, QPalette::Highlight));
    pen.setWidth(2);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(2, 2, -2, -2), 2, 2);
    painter->restore();
}

} // namespace narute
