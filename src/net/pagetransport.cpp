#include "pagetransport.h"

#include "net/inettransport.h"
#include "net/transfercontroltransport.h"
#include "net/winhttptransport.h"

namespace narute {
namespace {

// An unknown communication mode: the page stays empty, nothing is sent.
class NoTransport final : public PageTransport
{
public:
    HttpFetch fetch(const QString &) override
    {
        HttpFetch result;
        result.ok = true;
        return result;
    }
};

} // namespace

std::unique_ptr<PageTransport> makePageTransport(int netMode, const ProxySetting &proxy,
                                                 const TransportLimits &limits)
{
    switch (netMode) {
    case 0:
        return std::make_unique<TransferControlTransport>(proxy, limits);
    case 1:
        return std::make_unique<WinHttpTransport>(proxy, limits);
    case 2:
        return std::make_unique<InetTransport>(proxy, limits);
    default:
        return std::make_unique<NoTransport>();
    }
}

} // namespace narute
