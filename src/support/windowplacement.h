#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace narute {

// Where a window of `size` (frame included) goes: centred on `over`, no
// larger than `available` and moved inside it where it would stick out.
QRect centredWithin(QSize size, const QRect &over, const QRect &available);

// Before `window` is first shown: its frame centred on the owner's within
// the free area of the owner's screen, made smaller where the screen is.
// The new frame is taken to be like the owner's, which the same window
// system drew.
void placeOver(QWidget &window, const QWidget &owner);

} // namespace narute
