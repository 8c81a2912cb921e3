#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

class QIODevice;

namespace narute {

// Results of the line readers besides a line count.
inline constexpr qint32 kCannotOpen = -1;
inline constexpr qint32 kReadError = -2;

// Reads the device to its end and cuts it into lines as the master files end
// them: at CR LF or at a lone CR, the last line also at the end of the data.
// A lone LF is not a line end; it stays inside its line. Lines are returned as
// raw bytes without their ends (when `lines` is given). Returns the number of
// lines, 0 for empty data, or kReadError when a read fails or the count would
// not fit.
qint32 readLines(QIODevice &device, QList<QByteArray> *lines);

// readLines on the file at `path`; kCannotOpen when it cannot be opened.
qint32 readFileLines(const QString &path, QList<QByteArray> *lines);

// The number of lines of the file at `path`, blank lines included;
// kCannotOpen (-1) or kReadError (-2) on failure.
qint32 Count_File_Lines(const QString &path);

} // namespace narute
