#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QIODevice;

namespace narute {

// The history file as the history list shows it. The file is read once; the
// list keeps its bytes and where the fields of each kept line lie, and makes
// a cell's text only when asked, so that a history of hundreds of thousands
// of entries loads fast and stays small.
//
// Entries are counted from the oldest kept line (0) on; blank lines and
// lines with fewer than 21 fields are skipped and take no number.
class HistoryList
{
public:
    int size() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }

    // The running number as the "No" column shows it: "  1", " 12", "123",
    // "1234" for entries 0, 11, 122, 1233.
    static QString numberText(int entry);

    // Field 0 to 21 of the entry as shown: dates as "yyyy/MM/dd HH:mm:ss"
    // (other texts as they stand), the count followed by "件", and "0" as the
    // industry scope of an older entry that has no such field.
    QString cell(int entry, int field) const;
    QStringList cells(int entry) const;

    bool ok = true; // false when the file exists but cannot be read
    QString error;

private:
    friend HistoryList readHistoryList(QIODevice *device);

    // One kept line: where it starts in the file, and where each of its
    // fields ends, counted from the line's start.
    struct Line
    {
        qsizetype start = 0;
        std::array<quint32, 22> ends{};
        quint8 fieldCount = 0;
    };

    void keepLine(qsizetype start, qsizetype end);
    QString rawField(const Line &line, int field) const;

    QByteArray m_bytes;
    std::vector<Line> m_lines;
};

// Reads the history text from the device.
HistoryList readHistoryList(QIODevice *device);

// The list of dataFolder's history file; empty when there is no file.
HistoryList loadHistoryList(const QString &dataFolder);

} // namespace narute
