/*
 * The constructor listens on a free loopback port and hooks every accepted socket to onData, which
 * gathers that socket's bytes in m_buffers until both the header block and the Content-Length body
 * are in. Only then is a ReceivedRequest appended to requests and the buffer dropped. Tests point
 * a client at url() and inspect requests afterwards. Clearing answer leaves the client waiting
 * with no reply. Sockets delete themselves once the peer disconnects.
 */
#pragma once

// A tiny HTTP server on 127.0.0.1 for the error-report tests: it reads one
// request per connection (headers and a Content-Length body), keeps it, and
// answers with the configured status, or not at all.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace narute::testing {

struct ReceivedRequest
{
    QByteArray method;
    QByteArray target;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

class LocalFormServer final : public QObject
{
public:
    // Requests in the order they became complete.
    QList<ReceivedRequest> requests;
    // The status line to answer with, e.g. "200 OK"; empty: never answer.
    QByteArray answer = QByteArrayLiteral("200 OK");

    LocalFormServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several connections, so the loop drains every
            // pending one.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // No port is given, so the system picks a free one, which url() reads back through
        // serverPort().
        m_server.listen(QHostAddress::LocalHost);
    }

    QUrl url(const QString &path = QStringLiteral("/report")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

private:
    void onData(QTcpSocket *socket)
    {
        // operator[] creates an empty buffer the first time a socket sends data.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        // The whole request is parsed again on every readyRead until it is complete.
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        ReceivedRequest request;
        // Splitting at '\n' leaves a '\r' on each line, which trimmed() removes.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // colon > 0 skips lines with no colon or with an empty name.
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // With no header the length is 0, and a value that is not a number also gives 0.
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // Example: with headerEnd 100 and length 5, the buffer needs 109 bytes before the request
        // counts.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        requests << request;
        // Any bytes after the body go with the buffer.
        m_buffers.remove(socket);
        if (answer.isEmpty())
            return;
        // The body "ok" is the 2 bytes that the Content-Length promises.
        socket->write("HTTP/1.1 " + answer + "\r\nContent-Type: text/html\r\nContent-Length: 2\r\n"
                      "Connection: close\r\n\r\nok");
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace narute::testing
