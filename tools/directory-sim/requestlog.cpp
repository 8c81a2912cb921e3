/*
 * Records incoming requests as JSON lines. fromHead splits a raw request head into a
 * LoggedRequest, and toJsonLine turns that into one compact JSON object ending in a newline. write
 * then appends the line, under a mutex, to the file that open created.
 */
#include "directory-sim/requestlog.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace narute::sim {

LoggedRequest LoggedRequest::fromHead(const QByteArray &head)
{
    LoggedRequest r;
    const QList<QByteArray> lines = head.split('\n');
    bool first = true;
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (first) {
            const QList<QByteArray> parts = line.split(' ');
            // QList::value gives an empty array for a missing part, so a short request line leaves
            // the target or version empty instead of failing.
            r.method = parts.value(0);
            r.target = parts.value(1);
            r.version = parts.value(2);
            first = false;
            continue;
        }
        // The blank line ends the head. A line with no colon, or one that starts with a colon, is
        // skipped.
        if (line.isEmpty())
            break;
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            r.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    const QByteArray lower = r.target.toLower();
    r.proxy = lower.startsWith("http://") || lower.startsWith("https://");
    return r;
}

bool RequestLog::open(const QString &path, QString *error)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = u"cannot write %1: %2"_s.arg(path, m_file.errorString());
        return false;
    }
    return true;
}

QByteArray RequestLog::toJsonLine(const LoggedRequest &r)
{
    // Repeated headers are joined with ", ", as HTTP allows.
    QJsonObject headers;
    for (const auto &[name, value] : r.headers) {
        const QString key = QString::fromLatin1(name);
        const QString text = QString::fromLatin1(value);
        // Keys are compared exactly, so "Host" and "host" stay separate entries.
        headers.insert(key, headers.contains(key) ? headers.value(key).toString() + u", "_s + text : text);
    }
    // An empty fault is written as JSON null, and the compact form keeps each request on a single
    // line.
    const QJsonObject line{
        {u"time"_s, r.timeMs},
        {u"method"_s, QString::fromLatin1(r.method)},
        {u"target"_s, QString::fromLatin1(r.target)},
        {u"version"_s, QString::fromLatin1(r.version)},
        {u"headers"_s, headers},
        {u"proxy"_s, r.proxy},
        {u"client"_s, r.client},
        {u"fault"_s, r.fault.isEmpty() ? QJsonValue() : QJsonValue(r.fault)},
    };
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

void RequestLog::write(const LoggedRequest &r)
{
    // The line is serialised before the lock is taken, so the lock covers only the write. Nothing
    // is written while the file is not open.
    const QByteArray line = toJsonLine(r);
    const std::lock_guard lock(m_mutex);
    if (!m_file.isOpen())
        return;
    m_file.write(line);
    m_file.flush();
}

} // namespace narute::sim
