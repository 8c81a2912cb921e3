/*
 * Pins down how readLines splits the bytes of a QIODevice into lines and how Count_File_Lines
 * counts a file's lines. Cases feed a QBuffer or a FailingDevice to readLines and compare the
 * returned count with the filled list, while Count_File_Lines gets files written through
 * MasterFolder or paths that cannot be opened.
 */
#include "refdata/filelines.h"

#include "masterfolder.h"

#include <QBuffer>
#include <QDir>

#include <cstring>
#include <utility>

#include <gtest/gtest.h>

using namespace narute;
using namespace Qt::StringLiterals;

namespace {

// Hands out `good` bytes, then fails every read.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(QByteArray good) : m_good(std::move(good)) { open(ReadOnly); }

protected:
    // Hands out at most maxSize bytes from the front of m_good and removes them, so successive
    // reads walk through the buffer; once it is empty, -1 reports a failed read.
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_good.isEmpty())
            return -1;
        const qint64 n = qMin<qint64>(maxSize, m_good.size());
        std::memcpy(data, m_good.constData(), size_t(n));
        m_good.remove(0, n);
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_good;
};

} // namespace

TEST(ReadLines, CutsAtCrLfAndLoneCrButNotAtLoneLf)
{
    struct Case { QByteArray data; QList<QByteArray> lines; };
    // A lone LF stays inside the line, so "a\nb\n" is one line; in "a\r\r\nb" the first CR ends
    // "a" and the CR LF then ends an empty line; a final line end adds no empty line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\n", {"a\nb\n"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\n", {"\n"}},
        {"  \r\nx,y", {"  ", "x,y"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        QBuffer buffer;
        buffer.setData(c.data);
        buffer.open(QIODevice::ReadOnly);
        QList<QByteArray> lines;
        EXPECT_EQ(readLines(buffer, &lines), c.lines.size());
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(ReadLines, CrLfSplitAcrossReadChunksIsOneLineEnd)
{
    // The reader works in 64 KiB chunks; put the CR last in the first one.
    QByteArray data(64 * 1024 - 1, 'x');
    // The CR is byte 65535, the last of the first chunk, and the LF opens the next, so treating
    // the CR alone would yield an extra empty line.
    data += "\r\ny";
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QList<QByteArray> lines;
    ASSERT_EQ(readLines(buffer, &lines), 2);
    EXPECT_EQ(lines[0].size(), 64 * 1024 - 1);
    EXPECT_EQ(lines[1], "y");
}

TEST(ReadLines, ReadFailureIsMinusTwoAndLeavesNoLines)
{
    FailingDevice device("a\r\nb\r\n");
    QList<QByteArray> lines;
    // Two whole lines were read before the failure, yet none are kept.
    EXPECT_EQ(readLines(device, &lines), kReadError);
    EXPECT_TRUE(lines.isEmpty());
}

TEST(CountFileLines, CountsBlankLinesAndFailsWithMinusOneWhenUnopenable)
{
    test::MasterFolder folder;
    EXPECT_EQ(Count_File_Lines(folder.write(u"a.txt"_s, u"01,北海道\r\n\r\n   \r\n02,青森県"_s)), 4);
    EXPECT_EQ(Count_File_Lines(folder.write(u"empty.txt"_s, QString())), 0);
    EXPECT_EQ(Count_File_Lines(QDir(folder.path()).filePath(u"missing.txt"_s)), kCannotOpen);
    EXPECT_EQ(Count_File_Lines(folder.path()), kCannotOpen); // a folder is no text file
    EXPECT_EQ(Count_File_Lines(QString()), kCannotOpen);
}
