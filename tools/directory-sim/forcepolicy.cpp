/*
 * Chooses a page's kind from the first force rule that covers the target, but never forces group
 * searches; otherwise it uses the query's kind, with count pages mapped to CountAlt outside layout
 * A.
 */
#include "directory-sim/forcepolicy.h"

namespace narute::sim {

PageKind ForcePolicy::kindFor(const ResolvedQuery &query, const QueryTarget &target, Layout layout) const
{
    if (query.search != ResolvedQuery::Group) {
        const bool firstPage = target.page() == 1 && !query.narrowed;
        for (const ForceRule &rule : m_rules) {
            const bool covers = rule.pattern ? rule.pattern->match(target.origin()).hasMatch() : firstPage;
            if (covers)
                return rule.kind;
        }
    }
    if (query.kind == PageKind::Count)
        return layout == Layout::A ? PageKind::Count : PageKind::CountAlt;
    return query.kind;
}

} // namespace narute::sim
