#pragma once

#include "directory-sim/simrandom.h"

#include <QString>

namespace narute::sim {

// Business names, domains and place words. Names come in the forms a
// customer list meets: 株式会社 before or after, （株）, ㈱, 有限会社, plain,
// full-width and ASCII Latin, now and then an ASCII comma or a double quote.
// No word holds a marker text of the result pages or a line type mark.
class NameMaker
{
public:
    struct Name
    {
        QString text;
        QString domain; // ASCII, for home page and mail addresses
    };

    static Name business(SimRandom &rng);
    // A name that holds the keyword, for keyword and shop-name searches.
    static Name withKeyword(SimRandom &rng, const QString &keyword);
    // Branch i of a group ("本店", "駅前店", ...), distinct for every i.
    static QString branch(int i);
    static QString town(SimRandom &rng);
    static QString building(SimRandom &rng);
};

} // namespace narute::sim
