#pragma once

#include "directory-sim/layout.h"
#include "directory-sim/pagekind.h"

#include <QList>
#include <QString>

namespace narute::sim {

// One line of the industry breakdown: a category, its listings and the
// link that narrows the search to it (plain "&" separators).
struct BreakdownItem
{
    QString name;
    int count = 0;
    QString url;
};

// First pages without listings: too many results (with and without the
// industry breakdown), nothing found, busy, more than 5000.
class StatusPageWriter
{
public:
    static QString page(PageKind kind, Layout layout, const QString &heading, const QString &word,
                        const QList<BreakdownItem> &breakdown = {});
    // The page any other path gets.
    static QString notFound(Layout layout);
    // The service's top page.
    static QString top(Layout layout);
};

} // namespace narute::sim
