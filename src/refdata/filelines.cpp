#include "filelines.h"

#include <QFile>
#include <QIODevice>

#include <limits>
#include <utility>

namespace narute {
namespace {

constexpr qint64 kChunkSize = 64 * 1024;

// Cuts a byte stream into lines across chunk boundaries, so a CR at the end
// of one chunk and its LF at the start of the next make one line end. Cutting
// bytes before decoding is safe: CR and LF are never the second byte of a
// code page 932 character.
class LineCutter
{
public:
    explicit LineCutter(QList<QByteArray> *lines) : m_lines(lines) {}

    bool feed(const char *data, qint64 size)
    {
        for (qint64 i = 0; i < size; ++i) {
            const char c = data[i];
            if (m_afterCr) {
                m_afterCr = false;
                if (c == '\n')
                    continue;
            }
            if (c == '\r') {
                if (!endLine())
                    return false;
                m_afterCr = true;
                continue;
            }
            m_open = true;
            if (m_lines)
                m_current.append(c);
        }
        return true;
    }

    bool finish() { return !m_open || endLine(); }

    qint32 count() const { return m_count; }

private:
    bool endLine()
    {
        if (m_count == std::numeric_limits<qint32>::max())
            return false;
        ++m_count;
        if (m_lines)
            m_lines->append(std::exchange(m_current, QByteArray()));
        m_open = false;
        return true;
    }

    QList<QByteArray> *m_lines;
    QByteArray m_current;
    qint32 m_count = 0;
    bool m_open = false;
    bool m_afterCr = false;
};

} // namespace

qint32 readLines(QIODevice &device, QList<QByteArray> *lines)
{
    if (lines)
        lines->clear();
    const auto fail = [lines] {
        if (lines)
            lines->clear();
        return kReadError;
    };
    LineCutter cutter(lines);
    QByteArray buffer(kChunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device.read(buffer.data(), buffer.size());
        if (got < 0)
            return fail();
        if (got == 0)
            break;
        if (!cutter.feed(buffer.constData(), got))
            return fail();
    }
    if (!cutter.finish())
        return fail();
    return cutter.count();
}

qint32 readFileLines(const QString &path, QList<QByteArray> *lines)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return kCannotOpen;
    return readLines(file, lines);
}

qint32 Count_File_Lines(const QString &path)
{
    return readFileLines(path, nullptr);
}

} // namespace narute
