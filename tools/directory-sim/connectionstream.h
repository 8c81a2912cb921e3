#pragma once

#include <httplib.h>

#include <QByteArray>

#include <atomic>
#include <ctime>

namespace narute::sim {

// The server's side of one client connection, under the HTTP library's
// request handling. It keeps the request head exactly as received (for the
// request log) and can refuse every further write, which is how the server
// closes a connection without answering.
class ConnectionStream : public httplib::Stream
{
public:
    ConnectionStream(int socket, std::time_t readTimeoutSec, std::time_t writeTimeoutSec,
                     const std::atomic<bool> &stopping);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    int socket() const override { return m_socket; }

    // Starts capturing the head of the next request.
    void startRequest();
    // Request line and headers of the current request as received.
    const QByteArray &head() const { return m_head; }

    void refuseWrites() { m_refused = true; }
    bool writesRefused() const { return m_refused; }

    // The stream of the connection the calling thread serves, if any.
    static ConnectionStream *current();
    static void setCurrent(ConnectionStream *stream);

private:
    bool waitFor(short events, std::time_t seconds) const;

    int m_socket;
    std::time_t m_readTimeout;
    std::time_t m_writeTimeout;
    const std::atomic<bool> &m_stopping;
    char m_buffer[4096];
    qsizetype m_bufferBegin = 0;
    qsizetype m_bufferEnd = 0;
    QByteArray m_head;
    bool m_headDone = false;
    bool m_refused = false;
};

} // namespace narute::sim
