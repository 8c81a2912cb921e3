#pragma once

#include <QList>
#include <QString>

// A reader of the service's pages written in the test from the page markers
// alone, to check that directory-sim's pages and its truth agree. It follows
// the reading rules the program's readers follow, not the simulator's code.
namespace narute::simtest {

struct ReadEntry
{
    QString name, lineType, number, postalCode, address, url, mail, memo;
    QString groupUrl; // non-empty: a group listing, with "amp;" removed
};

struct FirstPage
{
    QString status;   // empty for a page with data
    int total = 0;
    QString narrowTo; // the breakdown link followed, as found in the page
};

class MarkerReader
{
public:
    // Entries of a result or group page. Layouts B and C values are cleaned
    // (line breaks removed, blanks trimmed); layout A values stay as cut.
    static QList<ReadEntry> layoutA(const QString &page);
    static QList<ReadEntry> layoutB(const QString &page);
    static QList<ReadEntry> layoutC(const QString &page);

    // Next-page links (path and query, "amp;" removed), empty on the last page.
    static QString nextResultA(const QString &page);
    static QString nextResultB(const QString &page);
    static QString nextGroupA(const QString &page);
    static QString nextGroupC(const QString &page);

    // What the first page of an area says; comments are removed first.
    static FirstPage classify(const QString &page, const QString &word);
    static QString withoutComments(const QString &text);
};

} // namespace narute::simtest
