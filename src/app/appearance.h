#pragma once

class QApplication;

namespace narute {

// The look of the program on any desktop: Qt's own widget style (with a
// focus frame on buttons that shows, see FocusFrameStyle), a
// Japanese UI font, and Qt's dialogs and buttons in Japanese.
void applyAppearance(QApplication &app);

} // namespace narute
