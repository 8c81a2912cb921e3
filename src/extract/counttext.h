#pragma once

#include <QStringView>

#include <optional>

namespace narute {

// A count as the service writes it ("1,234", surrounding blanks, full-width
// digits); nullopt when it is not a 32-bit number.
std::optional<qint32> parseCount(QStringView text);

} // namespace narute
