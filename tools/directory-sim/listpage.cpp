/*
 * Escapes ampersands in a link for use inside an HTML attribute.
 */
#include "directory-sim/listpage.h"

using namespace Qt::StringLiterals;

namespace narute::sim {

QString htmlLink(const QString &url)
{
    return QString(url).replace(u'&', u"&amp;"_s);
}

} // namespace narute::sim
