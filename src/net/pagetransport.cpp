/*
 * Maps a communication mode to its transport. Any value the switch does not return for falls back
 * to NoTransport.
 */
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
        // Succeeds with status 0 and an empty body, so callers see an empty page, not an error.
        HttpFetch result;
        result.ok = true;
        return result;
    }
};

} // namespace

std::unique_ptr<PageTransport> makePageTransport(NetMode netMode, const ProxySetting &proxy,
                                                 const TransportLimits &limits)
{
    switch (netMode) {
    case NetMode::A:
        return std::make_unique<TransferControlTransport>(proxy, limits);
    case NetMode::B:
        return std::make_unique<WinHttpTransport>(proxy, limits);
    case NetMode::C:
        return std::make_unique<InetTransport>(proxy, limits);
    // Unknown leaves the switch, and so does any value outside the enum, so both reach the
    // fallback below.
    case NetMode::Unknown:
        break;
    }
    return std::make_unique<NoTransport>();
}

} // namespace narute
