#pragma once

#include "directory-sim/business.h"

#include <QList>
#include <QString>

#include <functional>

namespace narute::sim {

// One page of listings, ready for a layout writer.
struct ListPage
{
    QString heading;          // 「word」 and area, or the group's name
    QString word;             // echoed in the search box
    int total = 0;            // listings of the whole query (a group counts once)
    int page = 1;             // 1-based
    int pageCount = 1;
    int firstNumber = 1;      // 1-based number of entries.first() in the query
    bool altCountForm = false; // "検索した結果 N件" instead of "検索結果<span>N件</span>"
    QList<Business> entries;
    // Links with plain "&" separators; the writers put them into the page as "&amp;".
    std::function<QString(int page)> pageUrl;
    std::function<QString(const Business &)> groupUrl;

    int lastNumber() const { return entries.isEmpty() ? 0 : firstNumber + int(entries.size()) - 1; }
    int shownFirst() const { return entries.isEmpty() ? 0 : firstNumber; }
};

// "&" as the page writes it inside an attribute.
QString htmlLink(const QString &url);

} // namespace narute::sim
