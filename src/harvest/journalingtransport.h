#pragma once

#include "net/pagetransport.h"

#include <functional>
#include <memory>

namespace narute {

// Runs a step before every request of the transport it wraps: the run's
// journal is written before the next page is asked for.
class JournalingTransport : public PageTransport
{
public:
    JournalingTransport(std::unique_ptr<PageTransport> inner, std::function<void()> beforeRequest)
        : m_inner(std::move(inner)), m_beforeRequest(std::move(beforeRequest))
    {
    }

    HttpFetch fetch(const QString &url) override
    {
        m_beforeRequest();
        return m_inner->fetch(url);
    }

private:
    std::unique_ptr<PageTransport> m_inner;
    std::function<void()> m_beforeRequest;
};

} // namespace narute
