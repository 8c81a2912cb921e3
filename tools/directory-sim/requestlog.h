#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <mutex>

namespace narute::sim {

// One request as it came in: the request line and headers as received.
struct LoggedRequest
{
    qint64 timeMs = 0;                 // arrival, milliseconds since the epoch
    QByteArray method;
    QByteArray target;                 // raw request target (path and query, or absolute form)
    QByteArray version;
    QList<QPair<QByteArray, QByteArray>> headers; // in the order received
    bool proxy = false;                // absolute-form target: came through a proxy
    QString client;                    // peer address and port
    QString fault;                     // what the fault switches did; empty when nothing

    // Splits a request head ("GET / HTTP/1.0\r\nHost: ...\r\n\r\n").
    static LoggedRequest fromHead(const QByteArray &head);
};

// The request log: one JSON object per line, written as requests arrive.
class RequestLog
{
public:
    // Replaces the file. false with error set when it cannot be written.
    bool open(const QString &path, QString *error);
    bool isOpen() const { return m_file.isOpen(); }
    // Thread-safe; flushed at once so a test can read it while the server runs.
    void write(const LoggedRequest &request);

    static QByteArray toJsonLine(const LoggedRequest &request);

private:
    QFile m_file;
    std::mutex m_mutex;
};

} // namespace narute::sim
