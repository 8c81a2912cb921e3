/*
 * Positions windows in two steps. centredWithin does the rectangle arithmetic, and placeOver feeds
 * it frame-inclusive sizes taken from the owner's frame margins.
 */
#include "windowplacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace narute {

QRect centredWithin(QSize size, const QRect &over, const QRect &available)
{
    // The size is shrunk first so each clamp's upper bound below can never fall under its lower
    // bound.
    size = size.boundedTo(available.size());
    const QPoint centred = over.topLeft() + QPoint((over.width() - size.width()) / 2,
                                                   (over.height() - size.height()) / 2);
    // For example, with an available area of 0 to 1920 and a width of 900, a centred x of 1500 is
    // clamped to 1920 − 900 = 1020.
    const int x = std::clamp(centred.x(), available.left(), available.left() + available.width() - size.width());
    const int y = std::clamp(centred.y(), available.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}

void placeOver(QWidget &window, const QWidget &owner)
{
    const QRect ownerFrame = owner.frameGeometry();
    const QRect ownerInside = owner.geometry();
    // These are the owner's frame thicknesses on each side, found as frame geometry minus client
    // geometry; the top one includes the title bar.
    const QMargins frame(ownerInside.left() - ownerFrame.left(), ownerInside.top() - ownerFrame.top(),
                         ownerFrame.right() - ownerInside.right(), ownerFrame.bottom() - ownerInside.bottom());
    const QRect placed =
        centredWithin(window.size().grownBy(frame), ownerFrame, owner.screen()->availableGeometry());
    // Removing the assumed frame again gives the client-area size that resize expects.
    window.resize(placed.size().shrunkBy(frame));
    // A window's position is that of its frame.
    window.move(placed.topLeft());
}

} // namespace narute
