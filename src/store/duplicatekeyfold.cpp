/*
 * Builds the normalised duplicate key from the name, the number (for rule 1 only) and the three
 * address parts, always in that order.
 */
#include "duplicatekeyfold.h"

#include "matchnormalise.h"

namespace narute {

QString foldedDuplicateKey(DuplicateRule rule, QStringView name, QStringView number,
                           QStringView prefecture, QStringView city, QStringView street)
{
    if (rule == DuplicateRule::None)
        return {};
    // Because of the separator, "AB"+"C" and "A"+"BC" give different keys.
    constexpr QChar separator(0x001F);
    QString key = matchkey::normaliseText(name);
    if (rule == DuplicateRule::SamePhoneNameAddress)
        key += separator + matchkey::normaliseNumber(number);
    key += separator + matchkey::normaliseText(prefecture);
    key += separator + matchkey::normaliseText(city);
    key += separator + matchkey::normaliseText(street);
    return key;
}

} // namespace narute
