#pragma once

#include "journalcodec.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace narute {

// A page event, the journal's most frequent line, written and read without a
// JSON document in between: the same bytes as the document would make
// ({"at":..,"e":"page","keys":..,"page":..,"records":..}, no spaces, the same
// escapes), without the "\n".
QByteArray pageLine(const JournalPage &page);

// The page of a line in exactly that form; nothing for any other line, which
// the general reader then decides on (its verdict is the one that counts).
std::optional<JournalPage> pageOfLine(QByteArrayView line, RecordText records);

} // namespace narute
