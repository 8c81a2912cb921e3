#pragma once

#include "listingrecord.h"

#include <QString>

namespace narute {

// A page may carry control characters (a DEL, a NUL, an escape) that no
// business text holds and that a CSV reader or a terminal would act on. Tab,
// CR and LF stay: the line rules already handle them.
bool isDroppedControl(QChar c);

// The value without its dropped control characters.
QString dropControlCharacters(QString value);

// Every value of an entry without its dropped control characters.
void dropControlCharacters(ListingValues &values);

} // namespace narute
