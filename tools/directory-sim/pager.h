#pragma once

#include "directory-sim/listpage.h"

#include <QString>

namespace narute::sim {

// The pagers under a list. Both list earlier pages before the current one
// and only later pages after it, so the first link after the current page
// is always the next page.
class Pager
{
public:
    // Layout A: the current page as <li class="current"><span>, a "次へ" link.
    static QString layoutA(const ListPage &page);
    // Layouts B and C: the current page as a javascript:void(0) link, and the
    // "from～to件/total件" count after the list.
    static QString layoutB(const ListPage &page);
};

} // namespace narute::sim
