/*
 * Helpers shared by the simulator tests: building a Site from a master directory, fetching a page
 * through it without a network, running a SimServer on a background thread, and a plain POSIX
 * socket client that records a reply's raw bytes, its timing and whether the peer closed.
 */
#include "simtestsupport.h"

#include "directory-sim/masterdata.h"

#include "io/cp932.h"

#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace narute::simtest {

QString fixtureMasterDir()
{
    return QStringLiteral(DIRECTORY_SIM_TEST_DIR "/master");
}

QString shippedMasterDir()
{
    return QStringLiteral(NARUTE_SOURCE_DATA_DIR);
}

std::unique_ptr<sim::Site> makeSite(const QString &masterDir, sim::LayoutMode mode, QList<sim::ForceRule> force,
                                    std::uint64_t seed)
{
    QString error;
    auto master = sim::MasterData::load(masterDir, &error);
    // A master directory that fails to load throws with the loader's message.
    if (!master)
        throw std::runtime_error(error.toStdString());
    return std::make_unique<sim::Site>(sim::DataSet(std::move(*master), seed), mode, sim::ForcePolicy(std::move(force)));
}

QString fetchPage(const sim::Site &site, const QString &target, sim::Layout layout)
{
    // The target must be Latin-1, as percent-encoded targets are; the body is decoded from CP932.
    return cp932::decode(site.respond(target.toLatin1(), layout).body);
}

// The fault plan gets only the given rules, with 0 and 1 in the places
// FailureRateRepeatsWithItsSeed uses for rate and seed.
RunningServer::RunningServer(const sim::Site &site, const QList<sim::FaultRule> &faults, const QString &logFile)
    : m_faults(faults, 0, 1, {})
{
    // With an empty path no log is opened and the server gets a null log.
    if (!logFile.isEmpty()) {
        QString error;
        if (!m_log.open(logFile, &error))
            throw std::runtime_error(error.toStdString());
    }
    m_server = std::make_unique<sim::SimServer>(site, m_faults, logFile.isEmpty() ? nullptr : &m_log);
    // Port 0 binds a free port; a negative result means the bind failed.
    m_port = m_server->bindTo("127.0.0.1", 0);
    if (m_port < 0)
        throw std::runtime_error("cannot bind 127.0.0.1");
    m_thread = std::thread([this] { m_server->serve(); });
    // Waits up to 5 s for the server to run, so tests can connect once construction returns.
    m_server->waitRunning(5000);
}

RunningServer::~RunningServer()
{
    // Shutdown comes before join so serve can return and the join can end.
    m_server->shutdown();
    m_thread.join();
}

QByteArray RawReply::head() const
{
    // Head and body split at the first blank line; without one the head is every byte and the body
    // is empty.
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    return end < 0 ? bytes : bytes.left(end);
}

QByteArray RawReply::body() const
{
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : bytes.mid(end + 4);
}

// Bytes 9 to 11 of the status line are the code; a reply that is not HTTP, such as an empty one,
// gives 0.
int RawReply::status() const
{
    // "HTTP/1.1 200 OK"
    return bytes.startsWith("HTTP/") ? bytes.mid(9, 3).toInt() : 0;
}

RawReply rawRequest(int port, const QByteArray &request, std::chrono::milliseconds timeout, qsizetype limit)
{
    RawReply reply;
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(quint16(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect returns the reply with no bytes and closed not set.
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return reply;
    }
    ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
    char buffer[65536];
    // The limit is checked before each read, so the bytes may pass it by up to one 64 KiB buffer.
    while (reply.bytes.size() < limit) {
        const auto left = timeout - (std::chrono::steady_clock::now() - start);
        if (left <= std::chrono::milliseconds(0))
            break;
        pollfd p{fd, POLLIN, 0};
        // Each poll waits only for what remains of the timeout; a poll timeout or error ends
        // reading without marking the reply closed.
        if (::poll(&p, 1, int(std::chrono::duration_cast<std::chrono::milliseconds>(left).count())) <= 0)
            break;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // recv returning 0 or an error marks the reply closed.
        if (n <= 0) {
            reply.closed = true;
            break;
        }
        reply.bytes.append(buffer, n);
    }
    ::close(fd);
    reply.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return reply;
}

} // namespace narute::simtest
