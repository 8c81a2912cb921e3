#pragma once

#include <QString>
#include <QStringView>

namespace narute {

// Percent-encodes a query value the way the Directory service expects it:
// the code page 932 bytes of the text, a blank as "+", letters, digits, "@"
// and "*-._" kept, every other byte as "%XX". The byte after a double-byte
// lead byte is always escaped, even when it looks like an ASCII letter.
QString Url_Encode(QStringView text);

} // namespace narute
