/*
 * Parses a written count into a qint32, giving nullopt for empty text, any character that is not a
 * digit, or overflow.
 */
#include "counttext.h"

#include "fieldcleanup.h"

#include <limits>

namespace narute {

std::optional<qint32> parseCount(QStringView text)
{
    const QString trimmed = trimBlanks(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : trimmed) {
        // Commas are skipped wherever they stand, so "1,,2" gives 12 and "," alone gives 0.
        if (c == u',' || c == u'，')
            continue;
        // digitValue also accepts full-width digits: "１２" gives 12.
        const int digit = c.digitValue();
        if (digit < 0)
            return std::nullopt;
        value = value * 10 + digit;
        // Accumulating in qint64 lets "2147483648" be caught before the cast.
        if (value > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    return qint32(value);
}

} // namespace narute
