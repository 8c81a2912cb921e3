#pragma once

#include <QString>

namespace narute::simtest {

struct FirstPage
{
    QString status;   // empty for a page with data
    int total = 0;
    QString narrowTo; // the breakdown link followed, as found in the page
};

// Reads what a page says as a whole: the first page's verdict and the links
// to the next page, by the page markers alone.
class PageReader
{
public:
    // What the first page of an area says; comments are removed first.
    static FirstPage classify(const QString &page, const QString &word);
    static QString withoutComments(const QString &text);

    // Next-page links (path and query, "amp;" removed), empty on the last page.
    static QString nextResultA(const QString &page);
    static QString nextResultB(const QString &page);
    static QString nextGroupA(const QString &page);
    static QString nextGroupC(const QString &page);
};

} // namespace narute::simtest
