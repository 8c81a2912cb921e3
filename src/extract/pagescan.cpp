/*
 * Walks a page's entry blocks through a layout and turns each block into CSV lines. A group
 * listing is handed to the run's group walker, and any other block is cut by the layout and passed
 * to Add_Listing. Work happens on a local copy of the counter, which is written back only at the
 * end, so a trapped cut error leaves it unchanged. checkpoint records the stage reached, so
 * Err_Report can name it.
 */
#include "pagescan.h"

#include "addlisting.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace narute {
namespace {

constexpr QStringView kGroupNote = u"複数掲載あり";
constexpr QStringView kGroupLink = u"href=\"/result/group.html";
constexpr QStringView kGroupLinkEnd = u" target=\"_blank";
constexpr qsizetype kHrefPrefix = 6; // the `href="` in front of the group path

// The group page address of a group listing block, or empty when the block
// is not a group listing or its link markers are missing.
QString groupUrl(const BlockScan &block, const QString &baseAddress)
{
    if (!block.contains(kGroupNote))
        return {};
    const qsizetype g = block.find(kGroupLink, 0);
    if (!BlockScan::found(g))
        return {};
    const qsizetype t = block.find(kGroupLinkEnd, g);
    if (!BlockScan::found(t))
        return {};
    // The link ends at the double quote in front of the target attribute.
    QString url = baseAddress + block.slice(g + kHrefPrefix, t - 1);
    url.remove(u"amp;"_s);
    return url;
}

} // namespace

QString scanPage(const LayoutReader &layout, RunContext &context, QStringView page, int &counter,
                 const QString &prefecture, const QString &city, const QString &searchWord)
{
    // A blank page yields no lines and leaves the counter unchanged.
    if (page.trimmed().isEmpty())
        return {};

    QString rows;
    int local = counter;
    QString checkpoint;
    try {
        qsizetype from = 0;
        // stopped() is checked both before and after yieldPoint, because a stop request can land
        // during the yield.
        while (!context.stopped() && from >= 0) {
            context.yieldPoint();
            checkpoint = u"5"_s;
            if (context.stopped())
                break;

            const BlockSpan span = layout.nextBlock(page, from);
            if (span.start == text::kNotFound)
                break;
            const qsizetype blockEnd = span.end == text::kNotFound ? page.size() : span.end;
            const BlockScan block(page.sliced(span.start, blockEnd - span.start));

            context.recordProgress(local);
            // from takes the block's end, so the next search starts at the following block's
            // marker.
            from = span.end;

            ListingValues values;
            QString groupRows;
            const QString group = groupUrl(block, context.baseAddress);
            if (!group.isEmpty()) {
                groupRows = context.walkGroup(layout.groupWalk(), group, local, prefecture, city, searchWord);
                // A stop or failure during the group walk drops that group's lines and keeps the
                // lines gathered so far.
                if (context.stopped() || context.failed())
                    break;
            } else if (layout.readEntry(block, values, checkpoint)) {
                checkpoint = u"13"_s;
                if (context.industrySearch)
                    values.industry = searchWord;
            }

            checkpoint = u"14"_s;
            if (!groupRows.isEmpty()) {
                rows += groupRows;
                // walkGroup advances the counter by the group's records less one, and this
                // increment supplies the last one. A group that gave no lines falls through to
                // Add_Listing with its values still empty.
                ++local;
            } else {
                Add_Listing(context, values, prefecture, city, layout.cleaned(), rows, local);
            }
        }
    } catch (const text::CutError &error) {
        context.Err_Report(QString::fromStdString(error.what()), layout.tag(), checkpoint, QString());
        context.downError = true;
        return {};
    }

    // The counter is written back only when it changed and is positive.
    if (local != counter && local > 0)
        counter = local;
    return rows;
}

} // namespace narute
