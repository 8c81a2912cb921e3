/*
 * Line edit that turns light yellow while it has the focus and white otherwise, selects its whole
 * text when focused, and turns Enter into a move to the next control.
 */
#include "conditionlineedit.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace narute {

ConditionLineEdit::ConditionLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setBackground(QColor(255, 255, 255));
}

void ConditionLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    setBackground(QColor(255, 255, 192));
    selectAll();
}

void ConditionLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    setBackground(QColor(255, 255, 255));
}

void ConditionLineEdit::keyPressEvent(QKeyEvent *event)
{
    // Return and keypad Enter never reach QLineEdit, so returnPressed is not emitted for them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ConditionLineEdit::setBackground(const QColor &colour)
{
    QPalette p = palette();
    // Set without a colour group, so the base colour applies to every group.
    p.setColor(QPalette::Base, colour);
    // The style leaves the placeholder black in a disabled box, where it
    // reads as typed text.
    p.setColor(QPalette::Disabled, QPalette::PlaceholderText, p.color(QPalette::Disabled, QPalette::Text));
    setPalette(p);
}

} // namespace narute
