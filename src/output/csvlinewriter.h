#pragma once

#include "exportcontent.h"
#include "io/fileappend.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace narute {

// Appends one CSV line to the file's bytes in piece; record is null for the
// header.
using CsvLineEncoder = std::function<void(QByteArray &piece, const QString &line, const RecData *record)>;

// Writes the CSV of the content into write in pieces of a few dozen
// kilobytes: the header line when chosen, a line per record (Set_Col_Data),
// and the closing line end every CSV file has. False when write fails or
// the records cannot be read (reason then says why).
bool writeCsvLines(const ExportContent &content, const ByteSink &write, QString *reason,
                   const CsvLineEncoder &encode);

} // namespace narute
