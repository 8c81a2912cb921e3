#pragma once

#include <QStyledItemDelegate>

namespace narute {

// Draws items as the plain delegate does, except that a disabled item shows
// the view's disabled text colour even where the item sets a colour of its
// own: a list that cannot be used must look like one.
class DisabledTextDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace narute
