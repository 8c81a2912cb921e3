#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Code page 932 (the Windows form of Shift_JIS), the encoding of every page
// the Directory service sends and of every file the program writes.
namespace narute::cp932 {

// Text to bytes. A character the code page cannot hold becomes "?". The forms
// that non-Windows input methods type for some JIS symbols (WAVE DASH, DOUBLE
// VERTICAL LINE, MINUS SIGN, the cent, pound and not signs, EM DASH) are
// written like their Windows forms, so a user's "〜" does not turn into "?".
QByteArray encode(QStringView text);
// The same, appended to out: the way to write many lines into one buffer.
void appendEncoded(QByteArray &out, QStringView text);

// Bytes to text. Never fails: a byte sequence that is not valid code page 932
// becomes a replacement character and decoding goes on with the next byte.
QString decode(QByteArrayView bytes);

} // namespace narute::cp932
