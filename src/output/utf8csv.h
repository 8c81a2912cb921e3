#pragma once

#include "exportcontent.h"
#include "io/filewriteresult.h"
#include "io/fileappend.h"

#include <QString>

namespace narute {

// The CSV in UTF-8 into write, in pieces: the lines of the code page 932
// file (same fields, quoting, header and line ends), every character kept.
// The byte-order mark in front lets a Japanese spreadsheet program read it
// as UTF-8.
bool writeUtf8Csv(const ExportContent &content, bool withByteOrderMark, const ByteSink &write, QString *reason);

// Appends the CSV to the file in place like the code page 932 export; the
// byte-order mark goes only into a file that is new or empty.
FileWriteResult appendUtf8CsvFile(const QString &path, const ExportContent &content);

} // namespace narute
