#include "testhttpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace narute::test {
namespace {

constexpr std::chrono::milliseconds kSlice{20};

// Waits for fd to become readable, in slices so that a stopping server
// never waits long. Returns false on timeout or stop.
bool waitReadable(int fd, std::chrono::milliseconds timeout, const std::atomic<bool> &stopping)
{
    for (auto left = timeout; left.count() > 0 && !stopping; left -= kSlice) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(kSlice.count())) > 0)
            return true;
    }
    return false;
}

qsizetype contentLength(const QByteArray &head)
{
    const std::optional<QByteArray> value = headerValue(head, "Content-Length");
    return value ? value->trimmed().toLongLong() : 0;
}

// The head up to the blank line, then as many body bytes as it announces.
QByteArray readRequest(int fd, const std::atomic<bool> &stopping, std::chrono::milliseconds timeout)
{
    QByteArray data;
    char buffer[4096];
    qsizetype headEnd = -1;
    while (waitReadable(fd, timeout, stopping)) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        data.append(buffer, n);
        if (headEnd < 0)
            headEnd = data.indexOf("\r\n\r\n");
        if (headEnd >= 0 && data.size() >= headEnd + 4 + contentLength(data.left(headEnd + 2)))
            break;
    }
    return data;
}

} // namespace

TestHttpServer::Connection::Connection(int fd, TestHttpServer &server, QByteArray request)
    : m_fd(fd)
    , m_server(server)
    , m_request(std::move(request))
{
}

std::optional<QByteArray> TestHttpServer::Connection::nextRequest(std::chrono::milliseconds timeout)
{
    QByteArray request = readRequest(m_fd, m_server.m_stopping, timeout);
    if (request.isEmpty())
        return std::nullopt;
    m_server.record(request);
    return request;
}

bool TestHttpServer::Connection::send(QByteArrayView bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

bool TestHttpServer::Connection::waitForClose(std::chrono::milliseconds timeout)
{
    while (waitReadable(m_fd, timeout, m_server.m_stopping)) {
        char byte;
        if (::recv(m_fd, &byte, 1, 0) <= 0)
            return true;
    }
    return m_server.m_stopping;
}

TestHttpServer::TestHttpServer(Handler handler)
    : m_handler(std::move(handler))
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::listen(m_listenFd, 8) != 0
        || ::getsockname(m_listenFd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

TestHttpServer::~TestHttpServer()
{
    m_stopping = true;
    m_thread.join();
    ::close(m_listenFd);
}

QString TestHttpServer::url(const QString &pathAndQuery) const
{
    return u"http://127.0.0.1:%1"_s.arg(m_port) + pathAndQuery;
}

QList<QByteArray> TestHttpServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void TestHttpServer::record(const QByteArray &request)
{
    const std::lock_guard lock(m_mutex);
    m_requests.append(request);
}

quint16 TestHttpServer::unusedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        throw std::runtime_error("test server: no free port on 127.0.0.1");
    ::close(fd);
    return ntohs(address.sin_port);
}

QByteArray TestHttpServer::response(int status, QByteArrayView body, QByteArrayView extraHeaders)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " Test\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n";
    out += extraHeaders;
    out += "\r\n";
    out += body;
    return out;
}

QByteArray TestHttpServer::keptOpenResponse(int status, QByteArrayView body)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " Test\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    out += body;
    return out;
}

void TestHttpServer::serve()
{
    while (!m_stopping) {
        if (!waitReadable(m_listenFd, std::chrono::milliseconds(200), m_stopping))
            continue;
        const int fd = ::accept(m_listenFd, nullptr, nullptr);
        if (fd < 0)
            continue;
        ++m_connections;
        Connection connection(fd, *this, readRequest(fd, m_stopping, std::chrono::seconds(5)));
        if (!connection.request().isEmpty()) {
            record(connection.request());
            m_handler(connection);
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
}

QByteArray requestLine(const QByteArray &request)
{
    return request.left(request.indexOf("\r\n"));
}

std::optional<QByteArray> headerValue(const QByteArray &request, QByteArrayView name)
{
    const qsizetype headEnd = request.indexOf("\r\n\r\n");
    const QList<QByteArray> lines = request.left(headEnd < 0 ? request.size() : headEnd).split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

QByteArray requestBody(const QByteArray &request)
{
    const qsizetype headEnd = request.indexOf("\r\n\r\n");
    return headEnd < 0 ? QByteArray() : request.mid(headEnd + 4);
}

} // namespace narute::test
