#pragma once

#include <QByteArrayView>
#include <QString>

namespace narute {

// The text of a file a user hands in: UTF-8 when it starts with a UTF-8
// byte-order mark or is valid UTF-8 throughout (plain ASCII included),
// otherwise code page 932 (what Windows spreadsheets save as CSV).
QString decodeUserText(QByteArrayView bytes);

} // namespace narute
