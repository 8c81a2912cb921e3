#include "disabledtextdelegate.h"

#include <QWidget>

namespace narute {

void DisabledTextDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The item's foreground replaced the text colour of every colour group,
    // the disabled one included; give that one back.
    if (!(option->state & QStyle::State_Enabled) && option->widget)
        option->palette.setBrush(QPalette::Disabled, QPalette::Text,
                                 option->widget->palette().brush(QPalette::Disabled, QPalette::Text));
}

} // namespace narute
