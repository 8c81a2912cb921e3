#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

namespace narute {

// One item of the history list: the running number as the "No" column shows
// it ("  1", " 12", "123", "1234") and the 22 cells after it.
struct HistoryRow
{
    QString number;
    // Fields 0 to 21 as shown: dates as "yyyy/MM/dd HH:mm:ss", the count
    // followed by "件", and "0" as the industry scope of an older entry.
    QStringList cells;

    bool operator==(const HistoryRow &) const = default;
};

struct HistoryList
{
    QList<HistoryRow> rows; // newest entry first
    bool ok = true;         // false when the file exists but cannot be read
    QString error;
};

// Reads the history text from the device. Blank lines and lines with fewer
// than 21 fields are skipped and take no number; the first kept line is 1.
HistoryList readHistoryList(QIODevice *device);

// The list of dataFolder's history file; empty when there is no file.
HistoryList loadHistoryList(const QString &dataFolder);

} // namespace narute
