/*
 * Runs the simulated service over HTTP on top of cpp-httplib. The constructor installs a pool of
 * kWorkers threads and a pre-routing hook, so every parsed request goes to handle() before any
 * route. process_and_close_socket replaces the library's connection loop: it wraps the socket in a
 * ConnectionStream and publishes it as current, so handle() can read the raw request head and
 * refuse further writes. handle() logs the request, asks the FaultPlan for a decision, and then
 * drops, replaces, delays, truncates or endlessly extends the Site's answer. The m_stopping flag
 * is shared by the read wait, the delay loop and the endless body, so shutdown() ends all of them
 * within one slice.
 */
#include "directory-sim/simserver.h"

#include "directory-sim/connectionstream.h"
#include "directory-sim/querytarget.h"
#include "directory-sim/statuspagewriter.h"

#include "io/cp932.h"

#include <QDateTime>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace narute::sim {

namespace {

// Enough workers for a harvest, its root-page requests, a test's parallel
// clients and a few endless bodies at once.
constexpr size_t kWorkers = 16;
// Longest single wait in the poll and delay loops, so a set m_stopping is noticed within about 50
// ms.
constexpr int kSliceMs = 50;
// An endless body stops here even when the client never does.
constexpr size_t kHugeLimit = size_t(1) << 30;

// Polls in kSliceMs slices until the socket is readable, the deadline passes or shutdown begins.
// It returns true only when poll reports the socket ready. With seconds = 0 it still makes one 50
// ms poll before giving up.
bool waitReadable(int sock, std::time_t seconds, const std::atomic<bool> &stopping)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!stopping) {
        pollfd p{sock, POLLIN, 0};
        const int n = ::poll(&p, 1, kSliceMs);
        if (n > 0)
            return true;
        // An interrupted poll is retried; any other poll error ends the connection like a timeout.
        if (n < 0 && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
    return false;
}

// Generic HTML error page whose title and heading are the code, e.g. 503 gives <title>503</title>
// and <h1>503</h1>.
std::string statusPage(int status)
{
    return "<html><head><title>" + std::to_string(status) + "</title></head><body><h1>" + std::to_string(status)
        + "</h1><p>The server answered with an error.</p></body></html>\n";
}

} // namespace

SimServer::SimServer(const Site &site, FaultPlan &faults, RequestLog *log)
    : m_site(site), m_faults(faults), m_log(log)
{
    // Replaced before listening, so the library builds its pool with kWorkers threads.
    new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // The hook always returns Handled, so no registered route is ever reached.
    set_pre_routing_handler(
        [this](const httplib::Request &request, httplib::Response &response) { return handle(request, response); });
}

int SimServer::bindTo(const std::string &host, int port)
{
    // Port 0 lets the system pick a free port and returns it, or -1 from the library; a fixed port
    // returns itself on success.
    if (port == 0)
        return bind_to_any_port(host);
    return bind_to_port(host, port) ? port : -1;
}

bool SimServer::serve()
{
    return listen_after_bind();
}

bool SimServer::waitRunning(int timeoutMs) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Polls every millisecond, for callers that start serve() on another thread and must not
    // connect before it listens.
    while (!is_running()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void SimServer::shutdown()
{
    // Set before stop(), so workers inside waits, delays or endless bodies see it while the
    // listener is torn down.
    m_stopping = true;
    stop();
}

void SimServer::pause(int ms) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Each sleep is a whole slice, so the delay can run past ms by up to one slice: 120 ms gives
    // three 50 ms sleeps.
    while (!m_stopping && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, kSliceMs)));
}

bool SimServer::process_and_close_socket(int sock)
{
    // Serves up to keep_alive_max_count_ requests on one socket, each only after the socket turns
    // readable within the keep-alive timeout. The last allowed request is told to close the
    // connection (left == 1). The loop stops on a failed request, a closed connection, or a stream
    // that refuses writes after a Drop fault.
    ConnectionStream stream(sock, read_timeout_sec_, write_timeout_sec_, m_stopping);
    // Published so that handle(), called from inside process_request, can reach this stream. It is
    // cleared before the socket closes, so no handler sees a stale stream.
    ConnectionStream::setCurrent(&stream);
    bool ok = false;
    for (size_t left = keep_alive_max_count_; left > 0; --left) {
        if (!waitReadable(sock, keep_alive_timeout_sec_, m_stopping))
            break;
        stream.startRequest();
        bool closed = false;
        ok = process_request(stream, left == 1, closed, nullptr);
        if (!ok || closed || stream.writesRefused())
            break;
    }
    ConnectionStream::setCurrent(nullptr);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

httplib::Server::HandlerResponse SimServer::handle(const httplib::Request &request, httplib::Response &response)
{
    ConnectionStream *stream = ConnectionStream::current();
    // With no current stream the head is empty; the log record then has only time, client and
    // fault.
    LoggedRequest logged = LoggedRequest::fromHead(stream ? stream->head() : QByteArray());
    logged.timeMs = QDateTime::currentMSecsSinceEpoch();
    logged.client = QString::fromStdString(request.remote_addr) + u':' + QString::number(request.remote_port);
    const QueryTarget target = QueryTarget::parse(QByteArray::fromStdString(request.target));
    const Layout layout = m_site.layoutFor(QByteArray::fromStdString(request.version),
                                           QByteArray::fromStdString(request.get_header_value("User-Agent")));

    // The simulator's own endpoints are neither logged nor disturbed.
    if (target.path().startsWith(u"/_sim/")) {
        const SiteResponse answer = m_site.respond(QByteArray::fromStdString(request.target), layout);
        response.status = answer.status;
        response.set_content(answer.body.toStdString(), answer.contentType.toStdString());
        return HandlerResponse::Handled;
    }

    // The record is written before the delay, so its time is the arrival time, and a delayed
    // request is logged even when shutdown cuts the delay short.
    const FaultDecision fault = m_faults.decide(target.origin());
    logged.fault = fault.describe();
    if (m_log)
        m_log->write(logged);
    if (fault.delayMs > 0)
        pause(fault.delayMs);

    switch (fault.action) {
    case FaultDecision::Drop:
        // Once writes are refused, the connection loop stops and closes the socket without a
        // reply; the 500 only gives httplib a response to process.
        if (stream)
            stream->refuseWrites();
        response.status = 500;
        return HandlerResponse::Handled;
    case FaultDecision::Status:
        response.status = fault.status;
        response.set_content(statusPage(fault.status), "text/html");
        return HandlerResponse::Handled;
    case FaultDecision::Busy:
        response.status = fault.status;
        // A 200 busy answer is the service's own busy notice in code page 932. Any other status
        // gets the generic error page, with Retry-After only when the plan supplies one.
        if (fault.status == 200) {
            response.set_content(cp932::encode(StatusPageWriter::page(PageKind::Busy, layout, QString(), QString()))
                                     .toStdString(),
                                 "text/html");
        } else {
            if (!fault.retryAfter.isEmpty())
                response.set_header("Retry-After", fault.retryAfter.toStdString());
            response.set_content(statusPage(fault.status), "text/html");
        }
        return HandlerResponse::Handled;
    default:
        break;
    }

    const SiteResponse answer = m_site.respond(QByteArray::fromStdString(request.target), layout);
    response.status = answer.status;
    const std::string type = answer.contentType.toStdString();
    if (fault.action == FaultDecision::Truncate) {
        // The full length is announced, half the page is sent, then the
        // connection closes.
        auto body = std::make_shared<std::string>(answer.body.toStdString());
        const size_t half = body->size() / 2;
        // The full size is announced, but the provider writes only bytes below half. Returning
        // false at half aborts the body: a 1001-byte page announces 1001 and sends 500.
        response.set_content_provider(body->size(), type,
                                      [body, half](size_t offset, size_t length, httplib::DataSink &sink) {
                                          if (offset >= half)
                                              return false;
                                          return sink.write(body->data() + offset, std::min(length, half - offset));
                                      });
    } else if (fault.action == FaultDecision::Huge) {
        // A page head, then listings that never end, without a length; the
        // end of the body is the end of the connection.
        response.set_header("Connection", "close");
        // The head is the first half of the encoded page, so it is measured in bytes.
        auto head = std::make_shared<std::string>(answer.body.toStdString().substr(0, answer.body.size() / 2));
        auto filler = std::make_shared<std::string>();
        // Built once per request by repeating one encoded listing until it reaches 64 KiB, so
        // every chunk holds whole listings.
        while (filler->size() < 64 * 1024)
            filler->append(cp932::encode(u"<div class=\"filler\"><p>ダミーの掲載です。</p></div>\n"_s).toStdString());
        response.set_content_provider(type, [this, head, filler](size_t offset, httplib::DataSink &sink) {
            // Writes the head at offset 0 (filler if the head is empty), then filler chunks, until
            // shutdown or until offset reaches kHugeLimit.
            if (m_stopping || offset >= kHugeLimit)
                return false;
            const std::string &chunk = offset == 0 && !head->empty() ? *head : *filler;
            return sink.write(chunk.data(), chunk.size());
        });
    } else {
        response.set_content(answer.body.toStdString(), type);
    }
    return HandlerResponse::Handled;
}

} // namespace narute::sim
