#pragma once

#include "directory-sim/dataset.h"
#include "directory-sim/pagequirks.h"
#include "directory-sim/pagekind.h"
#include "directory-sim/querytarget.h"

#include <QString>

#include <optional>

namespace narute::sim {

// What a query target asks for, resolved against the data set.
struct ResolvedQuery
{
    enum Search { Industry, Keyword, Group };

    Search search = Industry;
    const Municipality *area = nullptr;
    PageKind kind = PageKind::Count; // the data's own answer; Count stands for either count form
    bool narrowed = false;           // a keyword search narrowed to one category (breakdown link)
    bool middle = false;             // an industry search for a whole middle category
    QString word;                    // the search word as the program holds it
    QString heading;
    ResultList list;                 // Industry and Keyword
    GroupInfo group;                 // Group
    QString adParam, grParam, kwParam, gidParam; // query values as they go back into links

    int total() const { return search == Group ? group.size : list.total(); }
    int pageCount() const;
    QString areaLabel() const;
    // Links with plain "&" separators.
    QString pageUrl(int page) const;
    QString narrowUrl(const QString &minorId) const;
    static QString groupUrl(const QString &groupId, const QString &adParam);
};

// Turns request targets into queries: /dir_result/ (industry), /result/
// (keyword and shop name, optionally narrowed with gr) and
// /result/group.html (a group's listings).
class QueryResolver
{
public:
    explicit QueryResolver(const DataSet &data, ListCaps caps = {}) : m_data(data), m_caps(caps) {}

    // nullopt for paths the service does not have.
    std::optional<ResolvedQuery> resolve(const QueryTarget &target) const;

    // The word the program sends for a category name: half-width signs
    // widened and company abbreviations written out, as the program does
    // before it searches a breakdown page for it.
    static QString programWord(const QString &name);

private:
    const DataSet &m_data;
    ListCaps m_caps;
};

} // namespace narute::sim
