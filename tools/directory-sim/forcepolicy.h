#pragma once

#include "directory-sim/layout.h"
#include "directory-sim/pagekind.h"
#include "directory-sim/queryresolver.h"
#include "directory-sim/querytarget.h"

#include <QList>
#include <QRegularExpression>

#include <optional>

namespace narute::sim {

// --force KIND[:REGEX]: first pages of a chosen kind, for tests. Without a
// pattern a rule covers the first page of every industry and keyword query
// (page 1, not a narrowed list); with one, every list target it matches.
struct ForceRule
{
    PageKind kind = PageKind::Count;
    std::optional<QRegularExpression> pattern;
};

class ForcePolicy
{
public:
    ForcePolicy() = default;
    explicit ForcePolicy(QList<ForceRule> rules) : m_rules(std::move(rules)) {}

    // The kind the page of this target gets in this layout: the first rule
    // that covers it, else the data's own kind, count pages in the layout's
    // own count form.
    PageKind kindFor(const ResolvedQuery &query, const QueryTarget &target, Layout layout) const;

private:
    QList<ForceRule> m_rules;
};

} // namespace narute::sim
