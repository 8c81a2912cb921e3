#pragma once

#include <QByteArray>
#include <QString>

namespace narute {

// Why no complete response arrived, as far as the transport can tell.
enum class FetchFailure {
    None,    // a response arrived
    Timeout, // the connect or the whole response took too long
    Refused, // nothing accepted the connection
    CutOff,  // the connection broke before the response was complete
    Other,   // anything else: an unusable address or proxy, a body over the cap, a redirect elsewhere
};

// The outcome of one HTTP request made by a page transport.
//
// ok is false only when no complete response arrived: nothing listening, a
// broken connection, a timeout, a body over the size cap, an address or proxy
// that cannot be used. error then says why and body is empty. An HTTP error
// status is not a failure here: ok stays true and status tells the caller.
//
// The body is always the bytes as received, never decoded: the Directory
// service sends code page 932, which the caller turns into text with
// narute::cp932::decode.
struct HttpFetch
{
    bool ok = false;
    int status = 0;     // final HTTP status; 0 when no response arrived
    QByteArray body;
    QString error;      // why the request failed; empty when ok
    FetchFailure failureKind = FetchFailure::None;
    // The final response's Retry-After header as sent; empty when it had none.
    QByteArray retryAfter;

    static HttpFetch failure(const QString &reason, FetchFailure kind = FetchFailure::Other)
    {
        HttpFetch result;
        result.error = reason;
        result.failureKind = kind;
        return result;
    }
};

} // namespace narute
