#pragma once

#include "directory-sim/business.h"
#include "directory-sim/businessgenerator.h"
#include "directory-sim/masterdata.h"
#include "directory-sim/namemaker.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace narute::sim {

// A run of listings that share a key: the listings of one area in one minor
// category, or the listings named after a keyword.
struct Span
{
    QString key;
    int count = 0;      // listings under the key
    int minor = -1;     // their category; -1: each listing has its own (keyword pool)
    QString keyword;    // for the keyword pool: the word the names hold
    QList<int> picks;   // when not empty: only these positions, in this order

    int size() const { return picks.isEmpty() ? count : int(picks.size()); }
};

// The listings a query yields, in page order, without generating them.
struct ResultList
{
    QList<Span> spans;
    int total() const;
};

struct GroupInfo
{
    QString id;
    NameMaker::Name name;
    int size = 0;
    int minor = -1;
};

// The simulated directory: a pure function of the seed and the master data.
// Counts per (area, category) are drawn so that most areas hold a few to a
// few hundred listings, some none and a few more than 1000 or 5000.
class DataSet
{
public:
    DataSet(MasterData master, std::uint64_t seed);

    const MasterData &master() const { return m_master; }

    // An industry search: a middle category (all its minors, in master
    // order) or one minor category.
    ResultList industryByMiddle(const Municipality &area, int middle) const;
    ResultList industryByMinor(const Municipality &area, int minor) const;
    // A keyword or shop-name search: every listing whose category name holds
    // the keyword, then the listings whose names hold it. minorFilter >= 0
    // keeps one category (the narrowing links of the breakdown page).
    ResultList keyword(const Municipality &area, const QString &keyword, int minorFilter = -1) const;

    // Names of some listings start with "𠮷野家&" (which the pages write
    // as character references); off by default.
    void setCharacterReferences(bool on) { m_characterReferences = on; }
    void setNestedGroups(bool on) { m_nestedGroups = on; }

    // Listing index (0-based) of the list. Some are group listings.
    Business entry(const Municipality &area, const ResultList &list, int index) const;
    // Listings per minor category in master order, for the breakdown page.
    QList<QPair<int, int>> breakdown(const ResultList &list) const;

    GroupInfo group(QStringView groupId) const;
    Business groupMember(const Municipality &area, const GroupInfo &group, int index) const;

private:
    Business plainEntry(const Municipality &area, const ResultList &list, int index) const;
    Span minorSpan(const Municipality &area, int minor) const;
    Span middleSpan(const Municipality &area, int middle) const;
    int shelfCount(const Municipality &area, QStringView key) const;
    int poolCount(QStringView key) const;
    int poolMinor(QStringView key, int position) const;
    QString minorName(int minor) const;

    MasterData m_master;
    std::uint64_t m_seed;
    BusinessGenerator m_generator;
    bool m_characterReferences = false;
    bool m_nestedGroups = false;
};

} // namespace narute::sim
