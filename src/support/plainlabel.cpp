/*
 * Creates a label set to Qt::PlainText, so a "<" in the text shows literally, with word wrap on.
 */
#include "plainlabel.h"

#include <QLabel>

namespace narute {

QLabel *wrappedPlainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace narute
