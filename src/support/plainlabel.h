#pragma once

class QLabel;
class QString;
class QWidget;

namespace narute {

// A label that shows its text as it is (never as rich text) and wraps long
// lines.
QLabel *wrappedPlainLabel(const QString &text, QWidget *parent);

} // namespace narute
