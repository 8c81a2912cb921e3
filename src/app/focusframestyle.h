#pragma once

#include <QProxyStyle>

namespace narute {

// The program's style with a focus frame on push buttons that can be seen:
// the base style marks the focused button with a thin line in a tint close
// to its border, which is easily missed when moving through the window with
// Tab.
class FocusFrameStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    explicit FocusFrameStyle(QStyle *base);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};

} // namespace narute
