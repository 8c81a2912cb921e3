#pragma once

// Counts how often the files of one folder are read, through Linux inotify:
// every open that closed without writing is one reading, by whichever
// program made it.

#include <QHash>
#include <QString>

namespace narute::testing {

class FileOpenWatch
{
public:
    // Watches folder from now on; ready() tells whether it could.
    explicit FileOpenWatch(const QString &folder);
    ~FileOpenWatch();
    FileOpenWatch(const FileOpenWatch &) = delete;
    FileOpenWatch &operator=(const FileOpenWatch &) = delete;

    bool ready() const { return m_watch >= 0; }
    // The readings of the file named fileName since the watch began.
    int readings(const QString &fileName);
    // The names of the files read since the watch began.
    QStringList filesRead();

private:
    // Takes in what the kernel has queued.
    void collect();

    int m_fd = -1;
    int m_watch = -1;
    QHash<QString, int> m_readings;
};

} // namespace narute::testing
