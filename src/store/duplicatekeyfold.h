#pragma once

#include "base/duplicaterule.h"

#include <QString>
#include <QStringView>

namespace narute {

// The run's duplicate key with every component normalised like the matching
// keys (name and address parts as text, the number as its digits), for the
// option that sees through spelling variants. Rule 1 keys name, number,
// prefecture, municipality and street; rule 2 the same without the number.
// The components are joined with U+001F, so a name's tail cannot slide into
// the next component as it can in the plain key. Empty for DuplicateRule::None.
QString foldedDuplicateKey(DuplicateRule rule, QStringView name, QStringView number,
                           QStringView prefecture, QStringView city, QStringView street);

} // namespace narute
