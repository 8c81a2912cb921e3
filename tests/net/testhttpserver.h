#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace narute::test {

// A raw HTTP server on 127.0.0.1 with a free port, for byte-level control of
// what the transports see and get: it records each request as received and
// lets the test script the answer, including stalling, trickling, sending
// without end or closing without a word. Connections are served one at a
// time and closed after the handler returns; a handler that answers without
// closing may read the client's next request on the same connection. A
// connection that sends nothing is counted but is no request: the handler
// does not see it.
class TestHttpServer
{
public:
    class Connection
    {
    public:
        const QByteArray &request() const { return m_request; }
        // The next request on this connection, recorded like the first;
        // nothing when the client closes or sends nothing within the time.
        std::optional<QByteArray> nextRequest(std::chrono::milliseconds timeout);
        // False once the client has gone.
        bool send(QByteArrayView bytes);
        // True when the client closed within the time (or the server stops).
        bool waitForClose(std::chrono::milliseconds timeout);

    private:
        friend class TestHttpServer;
        Connection(int fd, TestHttpServer &server, QByteArray request);

        int m_fd;
        TestHttpServer &m_server;
        QByteArray m_request;
    };

    using Handler = std::function<void(Connection &)>;

    explicit TestHttpServer(Handler handler);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer &) = delete;
    TestHttpServer &operator=(const TestHttpServer &) = delete;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by pathAndQuery.
    QString url(const QString &pathAndQuery = {}) const;
    QList<QByteArray> requests() const;
    // The TCP connections accepted so far.
    int connections() const { return m_connections; }

    // A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
    static quint16 unusedPort();

    // A complete response that closes the connection.
    static QByteArray response(int status, QByteArrayView body, QByteArrayView extraHeaders = {});
    // A complete HTTP/1.1 response that leaves the connection open.
    static QByteArray keptOpenResponse(int status, QByteArrayView body);

private:
    void serve();
    void record(const QByteArray &request);

    Handler m_handler;
    int m_listenFd = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    QList<QByteArray> m_requests;
    std::thread m_thread;
};

// Parts of a recorded request.
QByteArray requestLine(const QByteArray &request);
std::optional<QByteArray> headerValue(const QByteArray &request, QByteArrayView name);
QByteArray requestBody(const QByteArray &request);

} // namespace narute::test
