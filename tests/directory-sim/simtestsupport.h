#pragma once

#include "directory-sim/faultplan.h"
#include "directory-sim/forcepolicy.h"
#include "directory-sim/layout.h"
#include "directory-sim/requestlog.h"
#include "directory-sim/simserver.h"
#include "directory-sim/site.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <thread>

namespace narute::simtest {

// The small master folder of these tests, and the shipped one.
QString fixtureMasterDir();
QString shippedMasterDir();

std::unique_ptr<sim::Site> makeSite(const QString &masterDir, sim::LayoutMode mode = sim::LayoutMode::Auto,
                                    QList<sim::ForceRule> force = {}, std::uint64_t seed = 1);

// The page a target gets, decoded from code page 932.
QString fetchPage(const sim::Site &site, const QString &target, sim::Layout layout);

// A directory-sim server on 127.0.0.1 in this process, on a free port.
class RunningServer
{
public:
    RunningServer(const sim::Site &site, const QList<sim::FaultRule> &faults, const QString &logFile = QString());
    ~RunningServer();

    int port() const { return m_port; }

private:
    sim::FaultPlan m_faults;
    sim::RequestLog m_log;
    std::unique_ptr<sim::SimServer> m_server;
    std::thread m_thread;
    int m_port = -1;
};

struct RawReply
{
    QByteArray bytes;     // everything received until the server closed
    bool closed = false;  // the server closed (false: the wait ran out)
    std::chrono::milliseconds elapsed{0};

    QByteArray head() const;
    QByteArray body() const;
    int status() const;
};

// Sends request bytes to 127.0.0.1:port and reads until the server closes
// the connection, at most limit bytes, or the timeout passes.
RawReply rawRequest(int port, const QByteArray &request, std::chrono::milliseconds timeout = std::chrono::seconds(10),
                    qsizetype limit = 16 * 1024 * 1024);

} // namespace narute::simtest
