#pragma once

#include <QNetworkProxyFactory>

namespace narute {

// Asks the system (the proxy environment variables) on every request, for
// the one network access manager it is given to, so the rest of the program
// keeps Qt's application-wide proxy defaults.
class SystemProxyFactory final : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        return systemProxyForQuery(query);
    }
};

} // namespace narute
