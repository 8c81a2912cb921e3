#pragma once

#include <QList>
#include <QString>

namespace narute::simtest {

struct ReadEntry
{
    QString name, lineType, number, postalCode, address, url, mail, memo;
    QString groupUrl; // non-empty: a group listing, with "amp;" removed
};

// Reads the entries of a result or group page by the page markers alone,
// following the reading rules the program's readers follow, not the
// simulator's code. Layouts B and C values are cleaned (line breaks removed,
// blanks trimmed); layout A values stay as cut.
class EntryReader
{
public:
    static QList<ReadEntry> layoutA(const QString &page);
    static QList<ReadEntry> layoutB(const QString &page);
    static QList<ReadEntry> layoutC(const QString &page);
};

} // namespace narute::simtest
