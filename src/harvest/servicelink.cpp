/*
 * Checks a link taken from a page against the service's origin, and refuses a path that begins
 * with "//".
 */
#include "servicelink.h"

#include "net/urlorigin.h"

using namespace Qt::StringLiterals;

namespace narute {

bool leadsToService(const QString &url, const QString &baseAddress)
{
    if (!sameOrigin(url, baseAddress))
        return false;
    const QString trimmed = url.trimmed();
    const qsizetype authority = trimmed.indexOf(u"://"_s);
    // The path begins at the first "/" after "://", or at the first "/" at all when there is none;
    // a link without a path is accepted.
    const qsizetype path = trimmed.indexOf(u'/', authority < 0 ? 0 : authority + 3);
    return path < 0 || !trimmed.mid(path).startsWith(u"//"_s);
}

} // namespace narute
