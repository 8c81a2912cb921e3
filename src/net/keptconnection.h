#pragma once

#include <QtGlobal>

namespace narute {

// The libcurl handle a transport keeps between its requests, and with it
// the open connection to the server, which the next request reuses when the
// server left it open. A handle serves the thread that made it only: on
// another thread the next request starts over with a handle of its own.
class KeptConnection
{
public:
    KeptConnection() = default;
    ~KeptConnection();
    KeptConnection(const KeptConnection &) = delete;
    KeptConnection &operator=(const KeptConnection &) = delete;

    // The handle for a transfer on the calling thread, with the connections
    // it keeps; null when libcurl cannot make one. The transfer puts the
    // handle's options back to libcurl's defaults when it ends.
    void *handleForTransfer();

private:
    void close();

    void *m_handle = nullptr;
    quint64 m_thread = 0; // the serial of the thread that made the handle
};

} // namespace narute
