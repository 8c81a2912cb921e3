#pragma once

#include "directory-sim/faultplan.h"
#include "directory-sim/requestlog.h"
#include "directory-sim/site.h"

#include <httplib.h>

#include <atomic>
#include <string>

namespace narute::sim {

// The HTTP side: cpp-httplib parses requests and writes responses; this
// class serves every connection itself so it can keep each request head as
// received and close a connection without a word, and routes every request
// (origin or absolute form) to the site through the fault switches.
class SimServer : public httplib::Server
{
public:
    // log may be null (no request log).
    SimServer(const Site &site, FaultPlan &faults, RequestLog *log);

    // Binds host:port (port 0: any free port). Returns the port, or -1.
    int bindTo(const std::string &host, int port);
    // Serves until shutdown(); call after bindTo, on a thread of its own.
    bool serve();
    // Waits until serve() accepts connections (false after timeoutMs).
    bool waitRunning(int timeoutMs) const;
    // Stops accepting, ends waits, delays and endless bodies, and lets
    // serve() return.
    void shutdown();

private:
    bool process_and_close_socket(int sock) override;
    HandlerResponse handle(const httplib::Request &request, httplib::Response &response);
    void pause(int ms) const;

    const Site &m_site;
    FaultPlan &m_faults;
    RequestLog *m_log;
    std::atomic<bool> m_stopping{false};
};

} // namespace narute::sim
