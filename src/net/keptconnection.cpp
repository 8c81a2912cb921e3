#include "keptconnection.h"

#include <curl/curl.h>

#include <atomic>

namespace narute {
namespace {

// A number no other thread of the process has had; a thread's id may come
// back for a thread started after it ended.
quint64 threadSerial()
{
    static std::atomic<quint64> next{1};
    thread_local const quint64 serial = next++;
    return serial;
}

} // namespace

KeptConnection::~KeptConnection()
{
    close();
}

void KeptConnection::close()
{
    if (m_handle)
        curl_easy_cleanup(m_handle);
    m_handle = nullptr;
}

void *KeptConnection::handleForTransfer()
{
    if (m_handle && m_thread != threadSerial())
        close();
    if (m_handle)
        return m_handle;
    m_handle = curl_easy_init();
    m_thread = threadSerial();
    return m_handle;
}

} // namespace narute
