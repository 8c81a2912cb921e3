/*
 * Implements the HTTP library's stream interface over a raw socket, reading through a 4096-byte
 * buffer. The bytes read are also copied into a head capture until a blank line ends it. Every
 * wait polls in 50 ms slices and gives up at its timeout or once the shared stop flag is set. A
 * thread-local pointer lets handler code find the stream of the connection its thread serves.
 * startRequest must run before each request on a reused connection, or the head still holds the
 * previous request.
 */
#include "directory-sim/connectionstream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace narute::sim {

namespace {

thread_local ConnectionStream *t_current = nullptr;

// Request heads are small; anything beyond this is not kept for the log.
constexpr qsizetype kHeadLimit = 64 * 1024;

// Waits in short slices so a stopping server is noticed quickly.
constexpr int kSliceMs = 50;

void addressOf(const sockaddr_storage &addr, std::string &ip, int &port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto *a = reinterpret_cast<const sockaddr_in *>(&addr);
        inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
        port = ntohs(a->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto *a = reinterpret_cast<const sockaddr_in6 *>(&addr);
        inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
        port = ntohs(a->sin6_port);
    }
    // For a family other than IPv4 or IPv6, ip comes back empty and port is left as it was.
    ip = text;
}

} // namespace

ConnectionStream::ConnectionStream(int socket, std::time_t readTimeoutSec, std::time_t writeTimeoutSec,
                                   const std::atomic<bool> &stopping)
    : m_socket(socket), m_readTimeout(readTimeoutSec), m_writeTimeout(writeTimeoutSec), m_stopping(stopping)
{
}

bool ConnectionStream::waitFor(short events, std::time_t seconds) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // With seconds = 0, one 50 ms slice still runs before the deadline is checked. Hang-up and
    // error count as ready, so the following recv or send reports them.
    while (!m_stopping) {
        pollfd p{m_socket, events, 0};
        const int n = ::poll(&p, 1, kSliceMs);
        if (n > 0)
            return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        if (n < 0 && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
    return false;
}

bool ConnectionStream::is_readable() const
{
    // Bytes already in the buffer count as readable without touching the socket.
    return m_bufferBegin < m_bufferEnd || waitFor(POLLIN, m_readTimeout);
}

bool ConnectionStream::is_writable() const
{
    return !m_refused && waitFor(POLLOUT, m_writeTimeout);
}

ssize_t ConnectionStream::read(char *ptr, size_t size)
{
    if (m_bufferBegin == m_bufferEnd) {
        if (!waitFor(POLLIN, m_readTimeout))
            return -1;
        ssize_t n;
        do {
            n = ::recv(m_socket, m_buffer, sizeof m_buffer, 0);
        } while (n < 0 && errno == EINTR);
        // A 0 (peer closed) or -1 goes straight to the caller, and the buffer stays empty for the
        // next call.
        if (n <= 0)
            return n;
        m_bufferBegin = 0;
        m_bufferEnd = n;
    }
    const qsizetype n = std::min<qsizetype>(qsizetype(size), m_bufferEnd - m_bufferBegin);
    std::memcpy(ptr, m_buffer + m_bufferBegin, size_t(n));
    m_bufferBegin += n;
    // The limit is checked before appending, so the head can exceed it by one read. The chunk that
    // holds the blank line is kept whole, so bytes after the blank line can end up in the head.
    if (!m_headDone && m_head.size() < kHeadLimit) {
        m_head.append(ptr, n);
        m_headDone = m_head.contains("\r\n\r\n") || m_head.contains("\n\n");
    }
    return n;
}

ssize_t ConnectionStream::write(const char *ptr, size_t size)
{
    if (m_refused || !waitFor(POLLOUT, m_writeTimeout))
        return -1;
    ssize_t n;
    do {
        // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising
        // SIGPIPE.
        n = ::send(m_socket, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
}

void ConnectionStream::get_remote_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(m_socket, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        addressOf(addr, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(m_socket, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        addressOf(addr, ip, port);
}

void ConnectionStream::startRequest()
{
    m_head.clear();
    m_headDone = false;
}

ConnectionStream *ConnectionStream::current()
{
    return t_current;
}

void ConnectionStream::setCurrent(ConnectionStream *stream)
{
    t_current = stream;
}

} // namespace narute::sim
