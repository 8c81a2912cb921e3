/*
 * Strips C0 and C1 control characters, except tab, LF and CR, from cut values. The ListingValues
 * overload runs the string version on each text field.
 */
#include "controlchars.h"

#include <algorithm>

namespace narute {

bool isDroppedControl(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u'\t' || u == u'\n' || u == u'\r')
        return false;
    // 0x7F (DEL) through 0x9F covers DEL and the C1 range.
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

QString dropControlCharacters(QString value)
{
    // When there is nothing to drop, the moved-in string is returned untouched.
    if (std::none_of(value.cbegin(), value.cend(), isDroppedControl))
        return value;
    value.removeIf(isDroppedControl);
    return value;
}

void dropControlCharacters(ListingValues &values)
{
    for (QString *value : {&values.name, &values.lineType, &values.number, &values.postalCode, &values.address,
                           &values.url, &values.mail, &values.memo})
        *value = dropControlCharacters(std::move(*value));
}

} // namespace narute
