#pragma once

#include <QByteArray>
#include <QString>

namespace narute {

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

    static HttpFetch failure(const QString &reason)
    {
        HttpFetch result;
        result.error = reason;
        return result;
    }
};

} // namespace narute
