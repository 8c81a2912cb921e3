#pragma once

class QApplication;

namespace narute {

// The look of the program on any desktop: Qt's own widget style, a
// Japanese UI font, and Qt's dialogs and buttons in Japanese.
void applyAppearance(QApplication &app);

} // namespace narute
