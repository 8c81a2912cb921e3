#include "fileopenwatch.h"

#include <QFile>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>

namespace narute::testing {

FileOpenWatch::FileOpenWatch(const QString &folder)
{
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The kernel folds an event into an identical one still unread: with
    // every open and close watched, two readings in a row never look alike.
    if (m_fd >= 0)
        m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE);
}

FileOpenWatch::~FileOpenWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void FileOpenWatch::collect()
{
    alignas(inotify_event) std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer.data(), buffer.size());
        if (got <= 0)
            return;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer.data() + at);
            if ((event->mask & IN_CLOSE_NOWRITE) && event->len > 0)
                ++m_readings[QFile::decodeName(event->name)];
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    }
}

int FileOpenWatch::readings(const QString &fileName)
{
    collect();
    return m_readings.value(fileName);
}

QStringList FileOpenWatch::filesRead()
{
    collect();
    return m_readings.keys();
}

} // namespace narute::testing
