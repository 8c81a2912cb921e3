#pragma once

#include <QStackedWidget>

namespace narute {

// The pages of the search modes, one shown at a time. The stack keeps the
// size the largest page asks for whichever page is shown: the text pages'
// wrapped notes would otherwise make their height depend on their width,
// and the window would lay its other parts out anew at every change of mode.
class ModePageStack final : public QStackedWidget
{
    Q_OBJECT

public:
    using QStackedWidget::QStackedWidget;

    bool hasHeightForWidth() const override { return false; }
};

} // namespace narute
