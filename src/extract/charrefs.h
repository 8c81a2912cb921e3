#pragma once

#include "listingrecord.h"

#include <QString>
#include <QStringView>

namespace narute {

// The text with its character references decoded: "&amp;", "&lt;", "&gt;",
// "&quot;", "&apos;" and numeric references (decimal "&#134071;", hex
// "&#x20BB7;"). "&nbsp;" and every other named reference stay as written,
// and so does a numeric reference without its ";" or naming no character
// (0, a surrogate, beyond U+10FFFF). Decoding is done once: "&amp;lt;"
// becomes "&lt;".
QString decodeCharacterReferences(QStringView text);

// Decodes every value the reader cut, once it has applied its own rules.
void decodeCharacterReferences(ListingValues &values);

} // namespace narute
